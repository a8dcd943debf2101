// The manual page zvhost.1, written at build time from the usage text that
// --help prints, so the two never disagree.
#pragma once

#include <string>

namespace zv {

// The page in man(7) form, from the usage text (CommandLine.h's Usage()):
// its "Usage: " line gives the synopsis; the paragraphs before the first
// heading the description; the first heading ("Options:") opens the section
// OPTIONS and each later one ("Batch mode (...):") a subsection. An option
// line (indented, starting with '-') becomes a tagged paragraph with its
// continuation lines; options indented further than the first of their
// section nest under the option before them. A paragraph at the left margin
// after the options stays a paragraph of the section. The page ends with the
// files the program uses. Every word of the usage text is on the page, in
// its order; the page's own markup escapes whatever roff would read
// otherwise (backslashes, hyphens, lines starting with '.' or "'").
std::string ManualPage(const std::string& usage, const std::string& version);

} // namespace zv
