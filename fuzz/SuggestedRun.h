// What the targets of a table's schema and rows share: the fields of a
// table's columns as the host describes them, and a run of the rules
// suggested for them, drawn as a run draws them (no record is executed)
// with a host that takes NULL values and whose parent tables hold the rows
// (1, x), (1, y), (2, x), (2, y), (3, z).
#pragma once

#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GenerationRun.h"
#include "LearnedRange.h"
#include "LearnedRules.h"
#include "RandomSource.h"
#include "SuggestRules.h"
#include "TestField.h"

namespace zv::fuzz {

struct TColumnKind {
    std::uint16_t Type; // the host's field type code
    std::uint16_t Length;
    const char* TypeName;
};

// Each parent row's first columns, as many as asked for.
inline const char* ZV_HOSTCALL ParentRows(std::int32_t, const char*, const char* columns) {
    static const char* const Rows[][2] = {{"1", "x"}, {"1", "y"}, {"2", "x"}, {"2", "y"},
                                          {"3", "z"}};
    static std::string text;
    const std::size_t count = std::string_view(columns).find('\t') == std::string_view::npos ? 1 : 2;
    text.clear();
    for (const auto& row : Rows) {
        for (std::size_t c = 0; c < count; ++c)
            text += std::string(c ? "\t" : "") + row[c];
        text += '\n';
    }
    return text.c_str();
}

inline const char* ZV_HOSTCALL Taken(THostHandle) { return nullptr; }

inline const THostExtensions* Extensions() {
    static const THostExtensions table = [] {
        THostExtensions t{};
        t.Size = sizeof t;
        t.Version = HostExtensionsVersion;
        t.GetDistinctRows = ParentRows;
        t.TryExecuteQuery = Taken;
        return t;
    }();
    return &table;
}

inline std::unique_ptr<TTestField> FieldOf(const std::string& name, const TColumnKind& kind) {
    TFieldInfo info{};
    info.FieldName = name.c_str();
    info.FieldType = kind.Type;
    info.FieldLength = kind.Length;
    info.TypeName = kind.TypeName;
    return CreateTestField(info, 0, 0.5);
}

// Suggests the rules of Fields (one for each column of Schema, learning
// from Sample when given) and draws Count records of the ticked ones. The
// suggested rules are ones a run can use: a run that refuses them stops the
// fuzzer with the message.
inline void DrawSuggested(const TTableSchema& schema, std::span<TTestField* const> fields,
                          const TTableSample* sample, int count) {
    const TSuggestedRules rules = SuggestRules(schema, fields, sample);
    TSeededRandomSource random(7);
    try {
        TGenerationRun run({}, Extensions(), 0, AnsiString(schema.Table), random);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (rules.Ticked[i]) run.AddField(*fields[i]);
        AddLearnedRules(run);
        run.Prepare({count, false, AnsiString(), 0});
        run.Draw(count, [](const TRecordContext&) {});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The suggested rules were refused: %s\n", error.what());
        Require(false);
    }
}

} // namespace zv::fuzz
