/*
 * Turns the facts of the tables into a graph of foreign keys and reads a fill order from it.
 * Tables become indexes in name order, and the vectors of the graph and of ForeignKeyOrder share
 * those indexes. The steps build on each other: first the tables that cannot be filled get a
 * reason, then that spreads to their binding children, and only then are the rest placed one at a
 * time. An empty reason means that a table can be filled.
 */
#include "SchemaOrder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace zv {
namespace {

// Table indexes in name order, with the parents each one needs (binding)
// and prefers (nullable keys).
struct TGraph {
    // Sorted, so that an index stands for the place in name order and a name can be found by
    // binary search.
    std::vector<std::string> Names;
    std::vector<std::set<std::size_t>> Binding, Preferred;
    // Kept apart from Binding, since a component of one table does not tell whether the table
    // refers to itself.
    std::vector<std::string> SelfBinding; // the key's name, or empty
    std::vector<bool> Temporary;
};

// A column missing from the facts counts as nullable, so its key only prefers the parent.
bool AllNotNull(const TTableFacts& table, const TForeignKeyFacts& key) {
    return std::all_of(key.Columns.begin(), key.Columns.end(), [&](const std::string& name) {
        const TColumnFacts* column = table.Column(name);
        return column && !column->Nullable;
    });
}

TGraph BuildGraph(const std::vector<TTableFacts>& tables) {
    std::vector<const TTableFacts*> sorted;
    for (const TTableFacts& table : tables)
        sorted.push_back(&table);
    std::sort(sorted.begin(), sorted.end(),
              [](const TTableFacts* a, const TTableFacts* b) { return a->Table < b->Table; });
    TGraph graph;
    // Filled for the whole list before any key is looked at: a parent may come after its child in
    // name order.
    std::map<std::string, std::size_t> index;
    for (const TTableFacts* table : sorted) {
        index[table->Table] = graph.Names.size();
        graph.Names.push_back(table->Table);
        graph.Temporary.push_back(table->Kind == TTableKind::TemporaryRows ||
                                  table->Kind == TTableKind::TemporaryConnection);
    }
    const std::size_t count = graph.Names.size();
    graph.Binding.resize(count);
    graph.Preferred.resize(count);
    graph.SelfBinding.resize(count);
    for (std::size_t child = 0; child < count; ++child) {
        const TTableFacts& table = *sorted[child];
        for (const TForeignKeyFacts& key : table.ForeignKeys) {
            const auto parent = index.find(key.ParentTable);
            if (parent == index.end()) continue;
            const bool binding = AllNotNull(table, key);
            // A nullable self-reference is dropped here. In either set it would make the table
            // wait for itself when the order is picked.
            if (parent->second == child) {
                if (binding && graph.SelfBinding[child].empty())
                    graph.SelfBinding[child] = key.Name;
            } else {
                (binding ? graph.Binding : graph.Preferred)[child].insert(parent->second);
            }
        }
    }
    return graph;
}

// Tarjan's strongly connected components over the binding keys; returns
// for each table its component's members.
std::vector<std::vector<std::size_t>> Components(const TGraph& graph) {
    const std::size_t count = graph.Names.size();
    std::vector<int> order(count, -1), low(count, 0);
    std::vector<bool> onStack(count, false);
    std::vector<std::size_t> stack;
    std::vector<std::vector<std::size_t>> member(count);
    int next = 0;
    // Recurses along the binding keys, so the depth can reach the length of the longest chain of
    // them. low[v] ends as the smallest order number found to be reachable within v's component.
    std::function<void(std::size_t)> visit = [&](std::size_t v) {
        order[v] = low[v] = next++;
        stack.push_back(v);
        onStack[v] = true;
        for (std::size_t w : graph.Binding[v]) {
            if (order[w] < 0) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack[w]) {
                // A table already off the stack belongs to a finished component and must not pull
                // v into it.
                low[v] = std::min(low[v], order[w]);
            }
        }
        // Only the first visited table of a component keeps low equal to order; the members then
        // lie on the stack from it upwards. With A and B binding each other, A gets 0 and B gets
        // 1, B's low drops to 0, and A pops both.
        if (low[v] != order[v]) return;
        std::vector<std::size_t> component;
        std::size_t w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack[w] = false;
            component.push_back(w);
        } while (w != v);
        // Popping gives the reverse of the visit; sorting lists the names of a cycle
        // alphabetically in the reason.
        std::sort(component.begin(), component.end());
        for (std::size_t m : component)
            member[m] = component;
    };
    for (std::size_t v = 0; v < count; ++v)
        if (order[v] < 0) visit(v);
    return member;
}

std::string JoinOthers(const TGraph& graph, const std::vector<std::size_t>& members,
                       std::size_t self) {
    std::string text;
    for (std::size_t m : members) {
        if (m == self) continue;
        if (!text.empty()) text += ", ";
        text += graph.Names[m];
    }
    return text;
}

} // namespace

// The first reason a table gets stays, so the order of the tests below decides which one is
// reported. An excluded table needs a non-empty Reason, or it counts as fillable.
TFillOrder ForeignKeyOrder(const std::vector<TTableFacts>& tables,
                           const std::vector<TUnfillableTable>& excluded) {
    const TGraph graph = BuildGraph(tables);
    const std::size_t count = graph.Names.size();
    std::vector<std::string> reason(count);
    for (const TUnfillableTable& table : excluded) {
        const auto at = std::lower_bound(graph.Names.begin(), graph.Names.end(), table.Table);
        if (at != graph.Names.end() && *at == table.Table)
            reason[std::size_t(at - graph.Names.begin())] = table.Reason;
    }
    const auto members = Components(graph);
    for (std::size_t t = 0; t < count; ++t) {
        if (!reason[t].empty())
            continue;
        else if (graph.Temporary[t])
            reason[t] = "It is a global temporary table: its rows do not outlive the run.";
        else if (members[t].size() > 1)
            reason[t] = "Its NOT NULL foreign keys form a cycle with " +
                        JoinOthers(graph, members[t], t) + ".";
        else if (!graph.SelfBinding[t].empty())
            reason[t] = "Its foreign key " + graph.SelfBinding[t] +
                        " refers to the table itself through NOT NULL columns.";
    }
    // A table whose binding parent cannot be filled cannot be either.
    for (bool changed = true; changed;) {
        // One pass is not enough when a child sorts before its parent. If A needs B, B needs C and
        // C has a reason, the first pass marks B, the second A, and the third changes nothing and
        // ends the loop.
        changed = false;
        for (std::size_t t = 0; t < count; ++t) {
            if (!reason[t].empty()) continue;
            for (std::size_t parent : graph.Binding[t]) {
                if (reason[parent].empty()) continue;
                reason[t] = "Its parent table " + graph.Names[parent] + " cannot be filled.";
                changed = true;
                break;
            }
        }
    }

    TFillOrder result;
    std::vector<bool> placed(count, false);
    // An unfillable preferred parent is not waited for, as it will never be placed. Binding
    // parents need no such test: a table without a reason has none with one.
    auto ready = [&](std::size_t t, bool withPreferred) {
        if (placed[t] || !reason[t].empty()) return false;
        for (std::size_t parent : graph.Binding[t])
            if (!placed[parent]) return false;
        if (withPreferred)
            for (std::size_t parent : graph.Preferred[t])
                if (!placed[parent] && reason[parent].empty()) return false;
        return true;
    };
    // Places one table a round, and goes back to the strict test after each. If A and B prefer
    // each other, neither passes it, so A is taken by the second loop; B then passes the strict
    // test.
    for (;;) {
        std::size_t pick = count;
        for (std::size_t t = 0; t < count && pick == count; ++t)
            if (ready(t, true)) pick = t;
        for (std::size_t t = 0; t < count && pick == count; ++t)
            if (ready(t, false)) pick = t;
        // The fillable tables have no binding cycle among them, so nothing is ready only once they
        // are all placed.
        if (pick == count) break;
        placed[pick] = true;
        result.Tables.push_back(graph.Names[pick]);
    }
    for (std::size_t t = 0; t < count; ++t)
        if (!reason[t].empty()) result.Unfillable.push_back({graph.Names[t], reason[t]});
    return result;
}

} // namespace zv
