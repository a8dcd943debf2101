/*
 * Turns a profile's JSON text into tables of field settings and back, and moves that text to and
 * from files. Reading runs from ReadProfileFile through ParseProfile, ReadTable and ReadField to
 * ReadSetting; they share one TPlace, updated at each level, so that a failure deep down can name
 * its file, line, table and field. Writing runs from WriteProfileFile through FormatProfile to
 * SettingJson and walks the same setting table. A new key or setting kind must be handled on both
 * sides, or a saved profile will not read back.
 */
#include "Profile.h"

#include "Json.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace zv {

namespace {

// The position is the number a Choice setting holds: "list" is read as 1, and 1 is written as
// "list". Reordering the texts would change what a number already held stands for.
constexpr const char* GenTypeTexts[] = {"random", "list", "table"};

// The profile keys of a field beside its settings.
constexpr const char* TypeKey = "Type";
constexpr const char* GenerateKey = "Generate";
constexpr const char* NeutralValuesKey = "Values";
constexpr const char* NoteKey = "Note";
constexpr const char* RowKey = "Row";
// A table's keys beside its fields.
constexpr const char* RecordsKey = "Records";
constexpr const char* RetryKey = "Retry";
constexpr std::int32_t MostRetries = 1000000;

// Fails the build when a row's key is empty, equals one of the five field keys above or occurs in
// two rows. ReadField gives those field keys precedence over the setting table, so a setting of
// the same name could not be read. "Records" and "Retry" are not tested because they stand one
// level higher, beside "Fields".
constexpr bool KeysAreFree() {
    for (const TSettingDescriptor& row : SettingTable()) {
        if (std::string_view(row.ProfileKey) == TypeKey ||
            std::string_view(row.ProfileKey) == GenerateKey ||
            std::string_view(row.ProfileKey) == NeutralValuesKey ||
            std::string_view(row.ProfileKey) == NoteKey ||
            std::string_view(row.ProfileKey) == RowKey || *row.ProfileKey == '\0')
            return false;
        // Rows are told apart by address, so a row is not compared with itself, while the keys are
        // compared as text.
        for (const TSettingDescriptor& other : SettingTable())
            if (&other != &row && std::string_view(row.ProfileKey) == other.ProfileKey)
                return false;
    }
    return true;
}
static_assert(KeysAreFree(), "every setting has a profile key of its own");

// Where a value is, for messages: "file:line: key "K" (table T, field F): ".
struct TPlace {
    // A reference, so the file name must outlive the place; ParseProfile builds the place from its
    // own parameter, which lasts for the whole call.
    const std::string& File;
    // Empty while no table or field is being read. A name left behind would make a later message
    // blame the wrong field.
    std::string Table, Field;

    [[noreturn]] void Fail(int line, const std::string& key, const std::string& message) const {
        std::string where = key.empty() ? "" : "key \"" + key + "\"";
        if (!Table.empty()) {
            where += std::string(key.empty() ? "" : " ") + "(table " + Table;
            if (!Field.empty()) where += ", field " + Field;
            where += ")";
        }
        throw EProfileError(File + ":" + std::to_string(line) + ": " +
                            (where.empty() ? "" : where + ": ") + message);
    }
};

// Throws on a mismatch, so the code after a call can take the matching Flag, Text, Items or
// Members for granted.
void Need(const TPlace& place, const TJsonMember& member, TJsonValue::TKind kind,
          const char* what) {
    if (member.Value.Kind != kind)
        place.Fail(member.Line, member.Key, std::string("needs ") + what);
}

// from_chars stops at the first character it cannot use, so the end check refuses "1.0" and "1e3",
// though both are valid JSON numbers. A literal beyond 64 bits fails through the error code.
bool WholeNumber(const std::string& text, std::int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string Shown(const TJsonValue& value) {
    if (value.Kind == TJsonValue::String) return "\"" + value.Text + "\"";
    if (value.Kind == TJsonValue::Number) return value.Text;
    if (value.Kind == TJsonValue::Bool) return value.Flag ? "true" : "false";
    return value.Kind == TJsonValue::Null ? "null" : "a list or object";
}

// Min and max must themselves fit 32 bits: the range is tested on the 64-bit value, so the cast at
// the end loses nothing. With INT32_MAX as the limit, 3000000000 is refused instead of wrapping to
// a negative number.
std::int32_t ReadInteger(const TPlace& place, const TJsonMember& member, std::int64_t min,
                         std::int64_t max) {
    std::int64_t value = 0;
    if (member.Value.Kind != TJsonValue::Number || !WholeNumber(member.Value.Text, value) ||
        value < min || value > max)
        place.Fail(member.Line, member.Key,
                   "needs a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", not " + Shown(member.Value));
    return std::int32_t(value);
}

// The setting's kind decides which alternative the variant holds: a 32-bit integer for Choice,
// Number and CharCode, a bool for Check, a double for Date and Time, a string for Text and a
// vector of strings for Lines. SettingJson takes out the same alternative with std::get, which
// throws on another one, so the two switches must change together.
TSettingValue ReadSetting(const TPlace& place, const TSettingDescriptor& setting,
                          const TJsonMember& member) {
    const TJsonValue& value = member.Value;
    switch (setting.Kind) {
    case TSettingKind::Choice:
        for (std::int32_t i = 0; i < std::int32_t(std::size(GenTypeTexts)); ++i)
            if (value.Kind == TJsonValue::String && value.Text == GenTypeTexts[i]) return i;
        place.Fail(member.Line, member.Key,
                   "needs \"random\", \"list\" or \"table\", not " + Shown(value));
    case TSettingKind::Number:
        return ReadInteger(place, member, INT32_MIN, INT32_MAX);
    // "A" and the number 65 both give 65. A quoted digit is refused because "7" could mean the
    // character or the code. A character beyond ASCII takes at least two bytes in UTF-8, so it
    // fails the size test and has to be given as a number.
    case TSettingKind::CharCode:
        // A code, or one character of the 7-bit range that is no digit.
        if (value.Kind == TJsonValue::String && value.Text.size() == 1 && value.Text[0] >= 32 &&
            value.Text[0] < 127 && (value.Text[0] < '0' || value.Text[0] > '9'))
            return std::int32_t(value.Text[0]);
        if (value.Kind == TJsonValue::String)
            place.Fail(member.Line, member.Key,
                       "needs a character code from 32 to 255 or one character, not " +
                           Shown(value));
        return ReadInteger(place, member, FirstCharCode, LastCharCode);
    case TSettingKind::Check:
        Need(place, member, TJsonValue::Bool, "true or false");
        return value.Flag;
    case TSettingKind::Date:
    case TSettingKind::Time: {
        const bool date = setting.Kind == TSettingKind::Date;
        double read = 0;
        if (value.Kind != TJsonValue::String ||
            !(date ? ParseDateValue(value.Text, read) : ParseTimeValue(value.Text, read)))
            place.Fail(member.Line, member.Key,
                       std::string("needs ") +
                           (date ? "a date \"YYYY-MM-DD\" or \"YYYY-MM-DDTHH:MM:SS\""
                                 : "a time \"HH:MM:SS\"") +
                           ", not " + Shown(value));
        return read;
    }
    case TSettingKind::Text:
        Need(place, member, TJsonValue::String, "a text");
        return value.Text;
    case TSettingKind::Lines: {
        std::vector<std::string> lines;
        Need(place, member, TJsonValue::Array, "a list of texts");
        for (const TJsonValue& item : value.Items) {
            // Names the item's own line, not the key's, so that a wrong entry in a long list can
            // be found.
            if (item.Kind != TJsonValue::String)
                place.Fail(item.Line, member.Key, "needs a list of texts, not " + Shown(item));
            lines.push_back(item.Text);
        }
        return lines;
    }
    }
    // Reached when Kind has no case above, since each case returns or throws.
    place.Fail(member.Line, member.Key, "cannot be read");
}

// Leaves this field's name in the caller's place; ReadTable overwrites it with the next field and
// clears it after the last.
TProfileField ReadField(TPlace& place, const TJsonMember& entry) {
    TProfileField field;
    field.Name = entry.Key;
    field.Line = entry.Line;
    place.Field = entry.Key;
    // The key is passed empty because it is the field's name, which the place already shows.
    if (entry.Value.Kind != TJsonValue::Object)
        place.Fail(entry.Line, "", "a field needs an object of settings");
    for (const TJsonMember& member : entry.Value.Members) {
        if (member.Key == TypeKey) {
            Need(place, member, TJsonValue::String, "a text");
            field.Type = member.Value.Text;
            continue;
        }
        if (member.Key == GenerateKey) {
            Need(place, member, TJsonValue::Bool, "true or false");
            field.Generate = member.Value.Flag;
            continue;
        }
        if (member.Key == NoteKey) {
            Need(place, member, TJsonValue::String, "a text");
            field.Note = member.Value.Text;
            continue;
        }
        if (member.Key == RowKey) {
            Need(place, member, TJsonValue::Object, "an object of row rules");
            // Kept as raw JSON with only its kind checked here; FormatProfile writes it back
            // unchanged.
            field.Row = member.Value;
            continue;
        }
        const TSettingDescriptor* found = nullptr;
        // The search runs on after a match, which does no harm because the keys are proved
        // distinct at compile time.
        for (const TSettingDescriptor& setting : SettingTable())
            if (member.Key == setting.ProfileKey) found = &setting;
        const bool neutral = member.Key == NeutralValuesKey;
        // "Values" shares the slot of the ValueList setting's own key; NeutralValues records which
        // of the two forms the lines are in.
        if (neutral) found = &Setting(TSetting::ValueList);
        if (!found) place.Fail(member.Line, member.Key, "unknown key");
        auto& slot = field.Settings[std::size_t(found->Id)];
        // The parser refuses a repeated key, so a slot already filled means that both keys of the
        // value list were given, in either order.
        if (slot)
            place.Fail(member.Line, member.Key,
                       std::string("the field has \"") + NeutralValuesKey + "\" and \"" +
                           found->ProfileKey + "\"; keep one of them");
        slot = ReadSetting(place, *found, member);
        if (neutral) field.NeutralValues = true;
    }
    return field;
}

TProfileTable ReadTable(TPlace& place, const TJsonMember& entry) {
    TProfileTable table;
    table.Name = entry.Key;
    table.Line = entry.Line;
    place.Table = entry.Key;
    // Without this, an error in the table's own keys could name the last field of the table
    // before.
    place.Field.clear();
    if (entry.Value.Kind != TJsonValue::Object)
        place.Fail(entry.Line, "", "a table needs an object with \"Fields\"");
    for (const TJsonMember& member : entry.Value.Members) {
        if (member.Key == RecordsKey) {
            table.Records = ReadInteger(place, member, 1, INT32_MAX);
            continue;
        }
        if (member.Key == RetryKey) {
            table.Retry = ReadInteger(place, member, 0, MostRetries);
            continue;
        }
        // "Fields" may be missing, which leaves the table with no fields; "Records" and "Retry"
        // may come before or after it.
        if (member.Key != "Fields") place.Fail(member.Line, member.Key, "unknown key");
        Need(place, member, TJsonValue::Object, "an object of fields");
        for (const TJsonMember& field : member.Value.Members)
            table.Fields.push_back(ReadField(place, field));
        place.Field.clear();
    }
    return table;
}

// The reverse of ReadSetting, save that a character code is written as a number: a profile that
// gave "A" is saved with 65.
TJsonValue SettingJson(const TSettingDescriptor& setting, const TSettingValue& value) {
    switch (setting.Kind) {
    case TSettingKind::Choice: {
        const std::int32_t type = std::get<std::int32_t>(value);
        return TJsonValue::MakeString(GenTypeText(type));
    }
    case TSettingKind::Number:
    case TSettingKind::CharCode:
        return TJsonValue::MakeNumber(std::get<std::int32_t>(value));
    case TSettingKind::Check:
        return TJsonValue::MakeBool(std::get<bool>(value));
    case TSettingKind::Date:
        return TJsonValue::MakeString(FormatDateValue(std::get<double>(value)));
    case TSettingKind::Time:
        return TJsonValue::MakeString(FormatTimeValue(std::get<double>(value)));
    case TSettingKind::Text:
        return TJsonValue::MakeString(std::get<std::string>(value));
    case TSettingKind::Lines: {
        TJsonValue lines = TJsonValue::MakeArray();
        for (const std::string& line : std::get<std::vector<std::string>>(value))
            lines.Items.push_back(TJsonValue::MakeString(line));
        return lines;
    }
    }
    return {};
}

// "HH:MM[:SS[.mmm]]" at the start of Text; the characters read in Used.
bool ReadTime(std::string_view text, int& hour, int& minute, int& second, int& msec) {
    // Reads exactly the given count of digits from a fixed position and checks the length first,
    // so a short text fails without being read past its end.
    auto number = [&](std::size_t at, std::size_t digits, int& out) {
        if (text.size() < at + digits) return false;
        out = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    second = msec = 0;
    // The length test must precede text[2]: the first call proves just two characters. Hours such
    // as 99 pass here, as ranges are left to TryEncodeTime.
    if (!number(0, 2, hour) || text.size() < 5 || text[2] != ':' || !number(3, 2, minute))
        return false;
    if (text.size() == 5) return true;
    if (text[5] != ':' || !number(6, 2, second)) return false;
    if (text.size() == 8) return true;
    // The whole text must fit: the lengths 5, 8 and 12 are the ones accepted, so "09:30:15.2"
    // fails while "09:30:15.250" gives 250 milliseconds.
    return text.size() == 12 && text[8] == '.' && number(9, 3, msec);
}

} // namespace

// Type, Generate and Note do not count as rules, so a field with nothing but a note gives false.
bool TProfileField::HasRules() const noexcept {
    for (const auto& setting : Settings)
        if (setting) return true;
    return Row.Kind != TJsonValue::Null;
}

const TProfileField* TProfileTable::Find(std::string_view name) const noexcept {
    for (const TProfileField& field : Fields)
        if (field.Name == name) return &field;
    return nullptr;
}

const TProfileTable* TProfile::Find(std::string_view name) const noexcept {
    for (const TProfileTable& table : Tables)
        if (table.Name == name) return &table;
    return nullptr;
}

// Adds an empty table when the name is new. The reference points into the Tables vector, so adding
// or erasing a table afterwards may leave it dangling.
TProfileTable& TProfile::Table(std::string_view name) {
    for (TProfileTable& table : Tables)
        if (table.Name == name) return table;
    Tables.push_back({});
    Tables.back().Name = std::string(name);
    return Tables.back();
}

void TProfile::Replace(TProfileTable entry) {
    // Worked out before entry is moved from. A Retry set to 0 still counts as content, since the
    // test is whether it is set and not its number.
    const bool empty = entry.Fields.empty() && !entry.Records && !entry.Retry;
    for (auto table = Tables.begin(); table != Tables.end(); ++table) {
        if (table->Name != entry.Name) continue;
        // An empty entry removes the table, while a filled one takes over its position, which
        // keeps the order in the written file.
        if (empty)
            Tables.erase(table);
        else
            *table = std::move(entry);
        // Must leave the loop here, because erase has invalidated the iterator. An empty entry for
        // an unknown name changes nothing.
        return;
    }
    if (!empty) Tables.push_back(std::move(entry));
}

// A number outside the list gives "random" instead of reading past the array.
const char* GenTypeText(std::int32_t genType) noexcept {
    return genType >= 0 && genType < std::int32_t(std::size(GenTypeTexts)) ? GenTypeTexts[genType]
                                                                           : "random";
}

TProfile ParseProfile(std::string_view text, const std::string& fileName) {
    TPlace place{fileName, {}, {}};
    TJsonValue document;
    try {
        document = ParseJson(text);
    } catch (const EJsonSyntax& error) {
        // Turns the parser's error into EProfileError, so callers meet one exception type with the
        // file and line in its text.
        place.Fail(error.Line, "", error.what());
    }
    if (document.Kind != TJsonValue::Object)
        place.Fail(document.Line, "", "a profile is a JSON object");
    TProfile profile;
    // These two keys are required in whatever order they come. "Format" may be absent and is
    // compared when present.
    bool versioned = false, tables = false;
    for (const TJsonMember& member : document.Members) {
        if (member.Key == "Format") {
            if (member.Value.Kind != TJsonValue::String || member.Value.Text != ProfileFormat)
                place.Fail(member.Line, member.Key,
                           std::string("needs \"") + ProfileFormat + "\", not " +
                               Shown(member.Value));
        } else if (member.Key == "Version") {
            const std::int32_t version = ReadInteger(place, member, 1, INT32_MAX);
            // A profile of a later version is refused as a whole, not read in part.
            if (version > ProfileVersion)
                place.Fail(member.Line, member.Key,
                           "the profile has version " + std::to_string(version) +
                               "; this program reads versions up to " +
                               std::to_string(ProfileVersion));
            versioned = true;
            profile.Version = version;
        } else if (member.Key == "Database") {
            Need(place, member, TJsonValue::String, "a text");
            profile.Database = member.Value.Text;
        } else if (member.Key == "CodePage") {
            profile.CodePage = unsigned(ReadInteger(place, member, 1250, 1257));
        } else if (member.Key == "Tables") {
            Need(place, member, TJsonValue::Object, "an object of tables");
            for (const TJsonMember& table : member.Value.Members)
                profile.Tables.push_back(ReadTable(place, table));
            // Later keys of the document belong to no table, so their messages must not name one.
            place.Table.clear();
            place.Field.clear();
            tables = true;
        } else {
            place.Fail(member.Line, member.Key, "unknown key");
        }
    }
    if (!versioned) place.Fail(document.Line, "Version", "is missing");
    if (!tables) place.Fail(document.Line, "Tables", "is missing");
    return profile;
}

// The version is worked out from the content and profile.Version is not consulted, so a profile
// read as version 3 may be saved with a lower number. The steps below can raise it but do not
// lower it: Records alone gives at least 2, and a setting with a higher Since keeps its own
// number.
std::string FormatProfile(const TProfile& profile) {
    TJsonValue document = TJsonValue::MakeObject();
    document.Add("Format", TJsonValue::MakeString(ProfileFormat));
    // The lowest version that holds every key written.
    std::int64_t version = 1;
    for (const TProfileTable& table : profile.Tables)
        for (const TProfileField& field : table.Fields)
            for (const TSettingDescriptor& setting : SettingTable())
                if (field.Settings[std::size_t(setting.Id)] && setting.Since > version)
                    version = setting.Since;
    for (const TProfileTable& table : profile.Tables)
        for (const TProfileField& field : table.Fields)
            if (field.NeutralValues && field.Settings[std::size_t(TSetting::ValueList)] &&
                NeutralValuesVersion > version)
                version = NeutralValuesVersion;
    // A table's record count and retry and a field's note came with version 2.
    for (const TProfileTable& table : profile.Tables) {
        bool extra = table.Records || table.Retry;
        for (const TProfileField& field : table.Fields)
            extra = extra || !field.Note.empty();
        if (extra && version < 2) version = 2;
    }
    // The step above writes 2 as a plain number; were ProfileVersion lower, ParseProfile would
    // refuse the file just written.
    static_assert(ProfileVersion >= 2, "the table's and field's keys beside the settings");
    for (const TProfileTable& table : profile.Tables)
        for (const TProfileField& field : table.Fields)
            if (field.Row.Kind != TJsonValue::Null && version < RowRulesVersion)
                version = RowRulesVersion;
    // Written in a run of another code page, the profile says so; one of a
    // run in Windows-1252 stays as it always was.
    const unsigned codePage = profile.CodePage ? profile.CodePage : DefaultCodePage().Number();
    if (codePage != 1252 && version < CodePageVersion) version = CodePageVersion;
    document.Add("Version", TJsonValue::MakeNumber(version));
    if (!profile.Database.empty())
        document.Add("Database", TJsonValue::MakeString(profile.Database));
    if (codePage != 1252) document.Add("CodePage", TJsonValue::MakeNumber(codePage));
    // Added last because Add returns a reference into the object's Members vector, and a further
    // Add to the same object could move it. "Fields" comes after "Records" and "Retry" for the
    // same reason.
    TJsonValue& tables = document.Add("Tables", TJsonValue::MakeObject());
    for (const TProfileTable& table : profile.Tables) {
        TJsonValue& tableJson = tables.Add(table.Name, TJsonValue::MakeObject());
        if (table.Records) tableJson.Add(RecordsKey, TJsonValue::MakeNumber(*table.Records));
        if (table.Retry) tableJson.Add(RetryKey, TJsonValue::MakeNumber(*table.Retry));
        TJsonValue& fields = tableJson.Add("Fields", TJsonValue::MakeObject());
        for (const TProfileField& field : table.Fields) {
            TJsonValue& entry = fields.Add(field.Name, TJsonValue::MakeObject());
            if (!field.Type.empty()) entry.Add(TypeKey, TJsonValue::MakeString(field.Type));
            // Written even when it has its default value, so each field's entry states it.
            entry.Add(GenerateKey, TJsonValue::MakeBool(field.Generate));
            // Follows the order of the setting table, not that of the file read, so equal settings
            // give equal text. Slots without a value are left out.
            for (const TSettingDescriptor& setting : SettingTable())
                if (const auto& value = field.Settings[std::size_t(setting.Id)])
                    entry.Add(setting.Id == TSetting::ValueList && field.NeutralValues
                                  ? NeutralValuesKey
                                  : setting.ProfileKey,
                              SettingJson(setting, *value));
            if (!field.Note.empty()) entry.Add(NoteKey, TJsonValue::MakeString(field.Note));
            if (field.Row.Kind != TJsonValue::Null) entry.Add(RowKey, field.Row);
        }
    }
    return WriteJson(document);
}

// FormatProfile leaves the key out for 1252, so a profile read without one is taken as 1252.
unsigned ProfileCodePage(const TProfile& profile) noexcept {
    return profile.CodePage ? profile.CodePage : 1252;
}

// Gives an empty text when the pages agree. A 0 is not translated here, so pass the saved number
// through ProfileCodePage first.
std::string CodePageWarning(unsigned saved, unsigned run) {
    if (saved == run) return {};
    const auto name = [](unsigned number) { return "Windows-" + std::to_string(number); };
    return "The profile was saved for the code page " + name(saved) + "; this run's is " +
           name(run) + ": its character ranges are codes of " + name(saved) +
           " and stand for other characters here, and its texts may hold characters " +
           name(run) + " has not";
}

TProfile ReadProfileFile(const std::string& path) {
    // Binary mode hands the parser the bytes as they are, without changes to line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EProfileError("Cannot read the profile " + path + ": " + std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw EProfileError("Cannot read the profile " + path);
    // The path doubles as the file name in the parser's messages.
    return ParseProfile(text.str(), path);
}

void WriteProfileFile(const std::string& path, const TProfile& profile) {
    // Formatted before a file is opened, so an exception from here leaves nothing on disk.
    const std::string text = FormatProfile(profile);
    // Placed beside the target because rename cannot cross file systems; the process number keeps
    // two processes from writing to the same temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) throw EProfileError("Cannot write the profile " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Saved now, as fclose may overwrite errno.
    const int error = errno;
    // fclose comes first in the test so that the stream is closed even after a short write. It
    // also flushes the buffer, so a full disk may show up here although fwrite reported success.
    if (std::fclose(out) != 0 || !written) {
        std::remove(temporary.c_str());
        throw EProfileError("Cannot write the profile " + path + ": " +
                            std::strerror(written ? errno : error));
    }
    // The old profile stays whole until this step, which puts the finished file in its place at
    // once; a failure before it costs only the temporary file.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved before remove, which may set errno itself.
        const int renameError = errno;
        std::remove(temporary.c_str());
        throw EProfileError("Cannot write the profile " + path + ": " + std::strerror(renameError));
    }
}

// Picks the shortest form that holds the value: a date at midnight has no time part, and
// milliseconds appear when they are not 0. ParseDateValue reads all three forms.
std::string FormatDateValue(double value) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    char text[32];
    if (hour == 0 && minute == 0 && second == 0 && msec == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    else if (msec == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                      minute, second);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day,
                      hour, minute, second, msec);
    return text;
}

// Uses the time of day and drops the day part; seconds are written even when they are 0.
std::string FormatTimeValue(double value) {
    int hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    char text[16];
    if (msec == 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", hour, minute, second, msec);
    return text;
}

bool ParseDateValue(std::string_view text, double& value) {
    // The length test comes first because it guards the fixed positions read below. Value is left
    // alone unless the whole text reads.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i)
        for (std::size_t c = starts[i]; c < starts[i] + lengths[i]; ++c) {
            if (text[c] < '0' || text[c] > '9') return false;
            parts[i] = parts[i] * 10 + (text[c] - '0');
        }
    double date = 0;
    // Digits alone do not make a date: this is where a day the calendar lacks, such as 30
    // February, is refused.
    if (!TryEncodeDate(parts[0], parts[1], parts[2], date)) return false;
    if (text.size() == 10) {
        value = date;
        return true;
    }
    if (text[10] != 'T' && text[10] != ' ') return false;
    // Take "1899-12-29T06:00:00": date is -1 and time 0.25, so the result is -1.25. Adding would
    // give -0.75, which is 18:00 on 30 December. A text that ends after the T fails, since an
    // empty time does not read.
    double time = 0;
    if (!ParseTimeValue(text.substr(11), time)) return false;
    // Before 30 December 1899 the time of day counts away from zero.
    value = date >= 0 ? date + time : date - time;
    return true;
}

// The order matters: ReadTime fills the four numbers, and TryEncodeTime is reached only when it
// succeeded, so unset numbers are not used.
bool ParseTimeValue(std::string_view text, double& value) {
    int hour, minute, second, msec;
    return ReadTime(text, hour, minute, second, msec) &&
           TryEncodeTime(hour, minute, second, msec, value);
}

} // namespace zv
