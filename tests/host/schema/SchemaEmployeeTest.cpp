// Schema facts of the sample employee database that Debian's
// firebird3.0-examples package ships as SQL, built here with isql-fb.
#include "HostTestSupport.h"
#include "SchemaFacts.h"
#include "SchemaOrder.h"
#include "SchemaRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace zv {
namespace {

// Builds the sample database once for the suite and reads the facts of all its tables, one column
// maximum and one count of distinct rows into static members, then detaches. The tests work on
// these facts in memory and do not change them, so they can run in any order. They reach a table
// or column through lookups that throw on an unknown name, which fails the test that asked. The
// last test feeds the same facts to ForeignKeyOrder and checks the order it returns.
class SchemaEmployeeTest : public ::testing::Test {
protected:
    // All three reads need the open attachment, so they come before Detach; what they return is
    // kept in the static members and outlives it.
    static void SetUpTestSuite() {
        const std::string path = test::CreateEmployeeDatabase("schema-employee");
        auto attachment = TFbAttachment::Attach(path, "", "");
        Tables = new std::vector<TTableFacts>(ReadAllTableFacts(*attachment));
        MaxEmpNo = ReadColumnMaximum(*attachment, "EMPLOYEE", "EMP_NO").value_or("");
        Departments = ReadDistinctRows(*attachment, "DEPARTMENT", {"DEPT_NO"}).Rows.size();
        attachment->Detach();
    }
    static void TearDownTestSuite() { delete Tables; }

    // The reference points into *Tables and holds until TearDownTestSuite deletes the vector.
    static const TTableFacts& Table(const std::string& name) {
        for (const TTableFacts& table : *Tables)
            if (table.Table == name) return table;
        throw std::runtime_error("no table " + name);
    }
    static const TColumnFacts& Column(const std::string& table, const std::string& name) {
        // Column of the table facts gives a null pointer for an unknown name; turning that into an
        // exception lets the tests use the result as a reference without a check.
        const TColumnFacts* column = Table(table).Column(name);
        if (!column) throw std::runtime_error("no column " + table + "." + name);
        return *column;
    }

    // Static because SetUpTestSuite runs before any fixture object exists, while each test gets an
    // object of its own.
    static std::vector<TTableFacts>* Tables;
    static std::string MaxEmpNo;
    static std::size_t Departments;
};

std::vector<TTableFacts>* SchemaEmployeeTest::Tables = nullptr;
std::string SchemaEmployeeTest::MaxEmpNo;
std::size_t SchemaEmployeeTest::Departments = 0;

using TNames = std::vector<std::string>;

TEST_F(SchemaEmployeeTest, EveryTableIsRead) {
    TNames names;
    for (const TTableFacts& table : *Tables)
        names.push_back(table.Table);
    // The vectors are compared element by element, so the order counts too: PROJECT stands before
    // PROJ_DEPT_BUDGET because 'E' sorts before '_' in ASCII.
    EXPECT_EQ(names, (TNames{"COUNTRY", "CUSTOMER", "DEPARTMENT", "EMPLOYEE", "EMPLOYEE_PROJECT",
                             "JOB", "PROJECT", "PROJ_DEPT_BUDGET", "SALARY_HISTORY", "SALES"}));
    // Every foreign key names its parent's key columns, in the key's order.
    for (const TTableFacts& table : *Tables) {
        ASSERT_NE(table.PrimaryKey(), nullptr) << table.Table;
        for (const TForeignKeyFacts& key : table.ForeignKeys) {
            ASSERT_EQ(key.Columns.size(), key.ParentColumns.size()) << key.Name;
            const TTableFacts& parent = Table(key.ParentTable);
            // The parent's key is found by its name among all its keys, not taken to be the
            // primary one, since a foreign key may refer to a unique key as well.
            const auto target =
                std::find_if(parent.Keys.begin(), parent.Keys.end(),
                             [&](const TKeyFacts& k) { return k.Name == key.ParentKey; });
            // An ASSERT, since it must end the test before the next line dereferences the end
            // iterator.
            ASSERT_NE(target, parent.Keys.end()) << key.Name;
            EXPECT_EQ(target->Columns, key.ParentColumns) << key.Name;
            for (const std::string& column : key.Columns)
                EXPECT_NE(table.Column(column), nullptr) << key.Name << " " << column;
        }
    }
}

TEST_F(SchemaEmployeeTest, EmployeeTable) {
    const TTableFacts& employee = Table("EMPLOYEE");
    EXPECT_EQ(employee.PrimaryKey()->Columns, TNames{"EMP_NO"});
    std::map<std::string, const TForeignKeyFacts*> byParent;
    // Two foreign keys to the same parent would share one entry, so the size checked below counts
    // distinct parents, not keys.
    for (const TForeignKeyFacts& key : employee.ForeignKeys)
        byParent[key.ParentTable] = &key;
    ASSERT_EQ(byParent.size(), 2u);
    EXPECT_EQ(byParent["DEPARTMENT"]->Columns, TNames{"DEPT_NO"});
    EXPECT_EQ(byParent["JOB"]->Columns, (TNames{"JOB_CODE", "JOB_GRADE", "JOB_COUNTRY"}));
    EXPECT_EQ(byParent["JOB"]->ParentColumns, (TNames{"JOB_CODE", "JOB_GRADE", "JOB_COUNTRY"}));

    const TColumnFacts& empNo = Column("EMPLOYEE", "EMP_NO");
    // TriggerFill is dereferenced in the lines that follow, so the test stops here if it is
    // absent.
    ASSERT_TRUE(empNo.FilledByTrigger && empNo.TriggerFill);
    EXPECT_EQ(empNo.TriggerFill->Trigger, "SET_EMP_NO");
    EXPECT_EQ(empNo.TriggerFill->Generator, "EMP_NO_GEN");
    EXPECT_TRUE(empNo.TriggerFill->OnlyWhenNull);
    EXPECT_EQ(empNo.Domain, "EMPNO");

    const TColumnFacts& fullName = Column("EMPLOYEE", "FULL_NAME");
    EXPECT_TRUE(fullName.Computed);
    EXPECT_EQ(fullName.ComputedText, "(last_name || ', ' || first_name)");
    const auto insertable = employee.InsertableColumns();
    // One fewer than all the columns: the computed FULL_NAME cannot be inserted, while EMP_NO
    // stays in the list although a trigger can fill it.
    EXPECT_EQ(insertable.size(), employee.Columns.size() - 1);

    const TColumnFacts& salary = Column("EMPLOYEE", "SALARY");
    EXPECT_EQ(salary.Domain, "SALARY");
    EXPECT_EQ(salary.DomainCheck, "CHECK (VALUE > 0)");
    EXPECT_EQ(salary.Default, "0");
    EXPECT_EQ(salary.Type.Precision, 10);
    // Firebird stores the scale as a negative power of ten: precision 10 with scale -2 is
    // NUMERIC(10, 2).
    EXPECT_EQ(salary.Type.Scale, -2);
    EXPECT_FALSE(salary.Nullable);
    EXPECT_EQ(Column("EMPLOYEE", "JOB_GRADE").DomainCheck, "CHECK (VALUE BETWEEN 0 AND 6)");
    // A default is kept as its SQL source text, so a string literal keeps its quotes, unlike the
    // bare 0 of SALARY.
    EXPECT_EQ(Column("EMPLOYEE", "HIRE_DATE").Default, "'NOW'");
    EXPECT_EQ(Column("EMPLOYEE", "FIRST_NAME").CharSet, "NONE");
    EXPECT_TRUE(Column("EMPLOYEE", "PHONE_EXT").Nullable);
    ASSERT_EQ(employee.Checks.size(), 1u);
    // Only a fragment is searched for, so the spacing and line breaks in the rest of the CHECK do
    // not matter.
    EXPECT_NE(employee.Checks[0].Text.find("SELECT min_salary FROM job"), std::string::npos);
    EXPECT_EQ(MaxEmpNo, "145");
}

TEST_F(SchemaEmployeeTest, OtherTables) {
    const TTableFacts& job = Table("JOB");
    EXPECT_EQ(job.PrimaryKey()->Columns, (TNames{"JOB_CODE", "JOB_GRADE", "JOB_COUNTRY"}));
    ASSERT_EQ(Column("JOB", "LANGUAGE_REQ").ArrayBounds.size(), 1u);
    EXPECT_EQ(Column("JOB", "LANGUAGE_REQ").ArrayBounds[0].Lower, 1);
    // Both bounds belong to the array: 1 to 5 makes five elements.
    EXPECT_EQ(Column("JOB", "LANGUAGE_REQ").ArrayBounds[0].Upper, 5);
    EXPECT_EQ(Column("PROJ_DEPT_BUDGET", "QUART_HEAD_CNT").ArrayBounds[0].Upper, 4);
    ASSERT_EQ(job.Checks.size(), 1u);
    EXPECT_EQ(job.Checks[0].Text, "CHECK (min_salary < max_salary)");
    EXPECT_EQ(Column("JOB", "JOB_CODE").DomainCheck, "CHECK (VALUE > '99999')");

    const TColumnFacts& custNo = Column("CUSTOMER", "CUST_NO");
    ASSERT_TRUE(custNo.FilledByTrigger && custNo.TriggerFill);
    EXPECT_EQ(custNo.TriggerFill->Generator, "CUST_NO_GEN");
    // A default of NULL that the schema spells out is read as the text NULL.
    EXPECT_EQ(Column("CUSTOMER", "ON_HOLD").Default, "NULL");

    const TTableFacts& department = Table("DEPARTMENT");
    ASSERT_EQ(department.KeysOf("DEPARTMENT").size(), 1u);
    EXPECT_FALSE(department.KeysOf("DEPARTMENT")[0]->Primary);
    EXPECT_FALSE(department.KeysOf("DEPARTMENT")[0]->Index);
    for (const TForeignKeyFacts& key : department.ForeignKeys) {
        // The key that refers back to DEPARTMENT itself must use HEAD_DEPT; a key to any other
        // parent must use MNGR_NO.
        const TNames expected{key.ParentTable == "DEPARTMENT" ? "HEAD_DEPT" : "MNGR_NO"};
        EXPECT_EQ(key.Columns, expected) << key.Name;
    }
    EXPECT_EQ(Column("DEPARTMENT", "BUDGET").DomainCheck,
              "CHECK (VALUE > 10000 AND VALUE <= 2000000)");
    EXPECT_EQ(Departments, 21u);

    const TTableFacts& project = Table("PROJECT");
    const auto product = project.KeysOf("PRODUCT");
    ASSERT_EQ(product.size(), 1u);
    EXPECT_EQ(product[0]->Name, "PRODTYPEX");
    EXPECT_TRUE(product[0]->Index);
    // KeysOf also returns a key in which the column is just one of several: PRODUCT is found here
    // together with PROJ_NAME.
    EXPECT_EQ(product[0]->Columns, (TNames{"PRODUCT", "PROJ_NAME"}));
    EXPECT_EQ(Column("PROJECT", "PRODUCT").DomainCheck,
              "CHECK (VALUE IN ('software', 'hardware', 'other', 'N/A'))");
    EXPECT_EQ(Column("PROJECT", "PRODUCT").Default, "'software'");
    EXPECT_FALSE(Column("PROJECT", "PRODUCT").Nullable);

    const TTableFacts& sales = Table("SALES");
    EXPECT_EQ(sales.Checks.size(), 9u);
    EXPECT_TRUE(Column("SALES", "AGED").Computed);
    EXPECT_EQ(Column("SALES", "TOTAL_VALUE").Type.Precision, 9);
    EXPECT_TRUE(Column("SALARY_HISTORY", "NEW_SALARY").Computed);
}

TEST_F(SchemaEmployeeTest, ForeignKeyOrder) {
    const TFillOrder order = ForeignKeyOrder(*Tables);
    EXPECT_TRUE(order.Unfillable.empty());
    // DEPARTMENT and EMPLOYEE refer to each other. DEPARTMENT can go first because its MNGR_NO is
    // nullable, whereas EMPLOYEE needs its department and job to exist.
    EXPECT_EQ(order.Tables,
              (TNames{"COUNTRY", "CUSTOMER", "JOB", "DEPARTMENT", "EMPLOYEE", "PROJECT",
                      "EMPLOYEE_PROJECT", "PROJ_DEPT_BUDGET", "SALARY_HISTORY", "SALES"}));
    // Every parent of a foreign key whose columns are NOT NULL comes first.
    auto position = [&](const std::string& name) {
        // The position is the distance from the start; a name that is not in the order gets the
        // size of the list, so a missing parent fails the comparison below.
        return std::find(order.Tables.begin(), order.Tables.end(), name) - order.Tables.begin();
    };
    for (const TTableFacts& table : *Tables)
        for (const TForeignKeyFacts& key : table.ForeignKeys) {
            // A single nullable column frees the whole key, because a foreign key with a NULL in
            // any of its columns is not enforced. HEAD_DEPT has to be free in this way, as no
            // table can come before itself.
            const bool binding =
                std::all_of(key.Columns.begin(), key.Columns.end(),
                            [&](const std::string& c) { return !table.Column(c)->Nullable; });
            if (binding) {
                EXPECT_LT(position(key.ParentTable), position(table.Table)) << key.Name;
            }
        }
}

} // namespace
} // namespace zv
