/*
 * Edits the note of suggested rules as two parallel lists: the text's lines and the topic of each
 * line. Every edit splits the note, changes both lists together and joins the text again, so the
 * lists stay equal in length; that equality is the only sign that the topics can be relied on.
 * Replacing a topic's line is a drop followed by an append. Separately, a topic's settings can be
 * flattened into one string, to be compared before and after a change.
 */
#include "RuleNote.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "TestField.h"

namespace zv {

namespace {

// An empty note gives no lines, not one empty line, so it matches an empty topic list. Otherwise n
// line breaks give n + 1 lines.
std::vector<std::string> Lines(const AnsiString& Note) {
    std::vector<std::string> Result;
    if (Note.IsEmpty()) return Result;
    const std::string_view Text = Note.View();
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = Text.find('\n', Start);
        Result.emplace_back(Text.substr(Start, End - Start));
        if (End == std::string_view::npos) break;
        Start = End + 1;
    }
    return Result;
}

// The topics of Field's lines, or none when they are not known for each.
bool TopicsKnown(const TTestField& Field, std::size_t LineCount) {
    return Field.SuggestNoteTopics.size() == LineCount;
}

void Write(TTestField& Field, const std::vector<std::string>& Text) {
    std::string Joined;
    for (const std::string& Line : Text)
        Joined += (Joined.empty() ? "" : "\n") + Line;
    Field.SuggestNote = AnsiString(Joined);
}

// The closing semicolon keeps neighbouring numbers apart: 1 and 23 give "1;23;", 12 and 3 give
// "12;3;".
template <class T> void Put(std::string& State, const T& Value) {
    State += std::to_string(Value);
    State += ';';
}

void Put(std::string& State, const AnsiString& Value) {
    State += Value.View();
    State += ';';
}

// Only the time of day of a time bound counts, to the second.
long long SecondOfDay(double Value) {
    // The fraction of the day becomes seconds: 0.5 gives 43200. The absolute value serves dates
    // before day zero, where -1.25 gives 21600. A fraction that rounds up to 86400 wraps to 0,
    // midnight.
    return std::llround(std::fabs(Value - std::trunc(Value)) * 86400) % 86400;
}

} // namespace

void AddNote(TTestField& Field, TNoteTopic Topic, const std::string& Line) {
    std::vector<std::string> Text = Lines(Field.SuggestNote);
    // Lines without known topics become Other, which no drop removes: a two-line note without
    // topics ends as Other, Other, Topic. Line must hold no line break, or the next split would
    // count more lines than topics.
    if (!TopicsKnown(Field, Text.size()))
        Field.SuggestNoteTopics.assign(Text.size(), TNoteTopic::Other);
    Text.push_back(Line);
    Field.SuggestNoteTopics.push_back(Topic);
    Write(Field, Text);
}

void ReplaceNote(TTestField& Field, TNoteTopic Topic, const std::string& Line) {
    DropNotes(Field, Topic);
    AddNote(Field, Topic, Line);
}

void DropNotes(TTestField& Field, TNoteTopic Topic) {
    std::vector<std::string> Text = Lines(Field.SuggestNote);
    // Without a topic for each line there is no telling which to drop, so the whole note stays.
    if (Topic == TNoteTopic::Other || !TopicsKnown(Field, Text.size())) return;
    std::vector<std::string> Kept;
    std::vector<TNoteTopic> KeptTopics;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Field.SuggestNoteTopics[I] == Topic) continue;
        Kept.push_back(Text[I]);
        KeptTopics.push_back(Field.SuggestNoteTopics[I]);
    }
    // Nothing matched, so the field is left untouched.
    if (Kept.size() == Text.size()) return;
    Field.SuggestNoteTopics = std::move(KeptTopics);
    Write(Field, Kept);
}

std::string TopicState(const TTestField& Field, TNoteTopic Topic) {
    std::string State;
    switch (Topic) {
    case TNoteTopic::Values:
        Put(State, Field.GenType);
        // A missing list counts the same as an empty one.
        Put(State, Field.ValueList ? Field.ValueList->GetText() : AnsiString());
        Put(State, Field.WeightedList);
        Put(State, Field.Dictionary);
        Put(State, Field.Mask);
        Put(State, Field.LinkTable);
        Put(State, Field.LinkField);
        Put(State, Field.LinkOnce);
        Put(State, Field.Prefix);
        Put(State, Field.RandomBoolean);
        break;
    case TNoteTopic::Range:
        Put(State, Field.MinInt);
        Put(State, Field.MaxInt);
        Put(State, Field.MinLen);
        Put(State, Field.MaxLen);
        Put(State, Field.StartChar);
        Put(State, Field.EndChar);
        // The floor removes the time of day, so 45000.25 and 45000.75 give the same state.
        Put(State, std::floor(double(Field.MinDate)));
        Put(State, std::floor(double(Field.MaxDate)));
        Put(State, Field.IncludeTime);
        Put(State, SecondOfDay(Field.MinTime));
        Put(State, SecondOfDay(Field.MaxTime));
        Put(State, Field.FixedFloat);
        Put(State, Field.Digits);
        Put(State, Field.Precision);
        break;
    case TNoteTopic::Null:
        Put(State, Field.NullPercent);
        break;
    case TNoteTopic::Key:
        Put(State, Field.Unique);
        Put(State, Field.Sequence);
        Put(State, Field.SequenceFromMax);
        Put(State, Field.SequenceStart);
        Put(State, Field.SequenceStep);
        break;
    case TNoteTopic::Other:
        // Other has no settings, so its state is empty and never shows a change.
        break;
    }
    return State;
}

} // namespace zv
