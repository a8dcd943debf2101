// The note of suggested rules (TTestField::SuggestNote, one line a rule) and
// what each of its lines is about (SuggestNoteTopics), so a rule that takes
// another's place takes its line's place too: a NULL share learned from the
// rows the suggested one's, a range learned the suggested range's, and a
// setting the user changes by hand the lines about it. The note then says
// what the controls hold. A note whose topics are not known (read from a
// profile, written by hand) keeps every line.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

struct TTestField;

enum class TNoteTopic : std::uint8_t {
    Other,  // a reason that no setting replaces (a CHECK left to the retry)
    Values, // where the values come from: generation type, list, dictionary,
            // mask, parent column, prefix, random true/false
    Range,  // bounds, lengths, characters, dates, times, digits
    Null,   // the NULL share
    Key,    // unique values, a sequence
};
inline constexpr int NoteTopicCount = 5;

// Appends Line, about Topic.
void AddNote(TTestField& Field, TNoteTopic Topic, const std::string& Line);
// Drops the lines about Topic (never those about Other), then appends Line.
void ReplaceNote(TTestField& Field, TNoteTopic Topic, const std::string& Line);
// Drops the lines about Topic (never those about Other).
void DropNotes(TTestField& Field, TNoteTopic Topic);
// What the settings of Topic hold, to tell whether storing the controls
// changed them. The times of day of the date bounds are left out: a date
// picker carries its own, and the values are drawn from the days alone.
std::string TopicState(const TTestField& Field, TNoteTopic Topic);

} // namespace zv
