// Rows that agree with themselves by their columns' names
// (AgreementFixture.sql and the sample employee database), filled with the
// suggested rules in batch mode: e-mail addresses and logins of the row's
// names, full names, ages of birth dates, a city, state, country and
// currency of one country, also where the country is a parent's, one place
// of Brazil in a table of Portuguese names; the same
// rows in a script of the same seed.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace zv::test {
namespace {

long long Number(TFbAttachment& attachment, const std::string& sql) {
    return std::stoll(Scalar(attachment, sql).value_or("-1"));
}

// Queries that count the rows breaking an agreement: none expected.
const char* const Broken[] = {
    "SELECT COUNT(*) FROM MEMBER WHERE FULL_NAME <> FIRST_NAME || ' ' || LAST_NAME",
    // Names of ASCII letters alone: the address and the login spell them.
    "SELECT COUNT(*) FROM MEMBER WHERE FIRST_NAME SIMILAR TO '[A-Za-z]+' AND LAST_NAME SIMILAR "
    "TO '[A-Za-z]+' AND EMAIL NOT STARTING WITH LOWER(FIRST_NAME) || '.' || LOWER(LAST_NAME)",
    "SELECT COUNT(*) FROM MEMBER WHERE FIRST_NAME SIMILAR TO '[A-Za-z]+' AND LAST_NAME SIMILAR "
    "TO '[A-Za-z]+' AND LOGIN <> LEFT(LOWER(LEFT(FIRST_NAME, 1) || LAST_NAME), 12)",
    "SELECT COUNT(*) FROM MEMBER WHERE AGE <> DATEDIFF(YEAR, BIRTH_DATE, CURRENT_DATE) - "
    "IIF(DATEADD(DATEDIFF(YEAR, BIRTH_DATE, CURRENT_DATE) YEAR TO BIRTH_DATE) > CURRENT_DATE, 1, "
    "0)",
    "SELECT COUNT(*) FROM (SELECT CITY FROM MEMBER WHERE CITY IS NOT NULL AND COUNTRY IS NOT NULL GROUP BY CITY "
    "HAVING COUNT(DISTINCT COUNTRY) > 1)",
    "SELECT COUNT(*) FROM (SELECT CITY FROM MEMBER WHERE CITY IS NOT NULL AND STATE IS NOT NULL GROUP BY CITY "
    "HAVING COUNT(DISTINCT STATE) > 1)",
    "SELECT COUNT(*) FROM (SELECT COUNTRY FROM MEMBER WHERE COUNTRY IS NOT NULL AND CURRENCY IS NOT NULL GROUP BY "
    "COUNTRY HAVING COUNT(DISTINCT CURRENCY) > 1)",
    // The parent's country chooses the place.
    "SELECT COUNT(*) FROM CLIENT WHERE COUNTRY_CODE = 'AT' AND (CURRENCY_CODE <> 'EUR' OR CITY "
    "NOT IN ('Vienna', 'Graz', 'Salzburg', 'Innsbruck'))",
    "SELECT COUNT(*) FROM CLIENT WHERE COUNTRY_CODE = 'US' AND CURRENCY_CODE <> 'USD'",
    "SELECT COUNT(*) FROM (SELECT CITY FROM CLIENT WHERE CITY IS NOT NULL AND COUNTRY_CODE <> 'XX' GROUP BY CITY "
    "HAVING COUNT(DISTINCT COUNTRY_CODE) > 1)",
    "SELECT COUNT(*) FROM CLIENT WHERE EMAIL NOT STARTING WITH LOWER(LEFT(NAME, 1))",
    "SELECT COUNT(*) FROM (SELECT SHIP_CITY FROM SHIPMENT WHERE SHIP_CITY IS NOT NULL GROUP BY SHIP_CITY HAVING "
    "COUNT(DISTINCT SHIP_COUNTRY) > 1)",
    "SELECT COUNT(*) FROM (SELECT BILL_CITY FROM SHIPMENT WHERE BILL_CITY IS NOT NULL GROUP BY BILL_CITY HAVING "
    "COUNT(DISTINCT BILL_COUNTRY) > 1)",
    // A Portuguese table's city, state, state code and country: one place of
    // Brazil's list, parts that are NULL aside.
    "SELECT COUNT(*) FROM CLIENTE C WHERE PAIS <> 'Brasil' OR NOT EXISTS (SELECT 1 FROM LUGAR L "
    "WHERE L.CIDADE = COALESCE(C.CIDADE, L.CIDADE) AND L.ESTADO = COALESCE(C.ESTADO, L.ESTADO) "
    "AND L.UF = COALESCE(C.UF, L.UF))",
    // A line's dates on or after its order's.
    "SELECT COUNT(*) FROM PURCHASE_LINE L JOIN PURCHASE P ON P.ID = L.PURCHASE_ID WHERE "
    "L.SHIP_DATE < P.ORDER_DATE OR L.DELIVERY_DATE < P.ORDER_DATE",
    "SELECT COUNT(*) FROM PURCHASE_LINE WHERE DELIVERY_DATE < SHIP_DATE",
};

// LUGAR gets Brazil's place list (City;State;UF;BR lines), as isql-fb
// writes it.
void FillBrazilsPlaces(const std::string& path) {
    std::ifstream list(ZV_DICTIONARY_DIR "/places-br.txt");
    std::ofstream script(TempFolder() + "/lugar.sql");
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::string values;
        std::size_t from = 0;
        for (int part = 0; part < 3; ++part) {
            const std::size_t at = line.find(';', from);
            values += (part ? ", '" : "'") + line.substr(from, at - from) + "'";
            from = at + 1;
        }
        script << "INSERT INTO LUGAR VALUES (" << values << ");\n";
    }
    script << "COMMIT;\n";
    script.close();
    const TCommandResult run =
        RunCommand("isql-fb -q -b -i '" + TempFolder() + "/lugar.sql' '" + path + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
}

TEST(AgreementRun, RowsAgreeWithThemselvesAndAScriptOfTheSeedReplaysThem) {
    const std::string path =
        CreateDatabaseFromScript("agreement", ZV_HOST_TEST_DIR "/AgreementFixture.sql");
    // (A script's child table cannot take its parent's rows from the same
    // script: the script run leaves the purchases out.)
    FillBrazilsPlaces(path);
    const std::string options = " --quiet --seed 7 --count 1000 --tables MEMBER,CLIENT,SHIPMENT,CLIENTE";
    const TCommandResult run = RunCommand(std::string(ZV_HOST_PATH) + " --batch '" + path + "'" +
                                          options + ",PURCHASE,PURCHASE_LINE");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("0 records were drawn again"), std::string::npos) << run.Output;
    auto attachment = TFbAttachment::Attach(path, "", "");
    for (const char* table : {"MEMBER", "CLIENT", "SHIPMENT", "CLIENTE", "PURCHASE", "PURCHASE_LINE"})
        EXPECT_EQ(Count(*attachment, table), 1000) << table;
    for (const char* sql : Broken)
        EXPECT_EQ(Number(*attachment, sql), 0) << sql;
    // The checks above see enough rows, and the values vary.
    EXPECT_GT(Number(*attachment, "SELECT COUNT(*) FROM CLIENT WHERE COUNTRY_CODE = 'AT'"), 100);
    EXPECT_GT(Number(*attachment, "SELECT COUNT(*) FROM MEMBER WHERE AGE IS NOT NULL"), 700);
    EXPECT_GT(Number(*attachment, "SELECT COUNT(DISTINCT CITY) FROM MEMBER"), 100);
    EXPECT_EQ(Number(*attachment, "SELECT COUNT(DISTINCT EMAIL) FROM MEMBER"), 1000);
    EXPECT_GT(Number(*attachment, "SELECT COUNT(*) FROM LUGAR"), 40);
    EXPECT_GT(Number(*attachment, "SELECT COUNT(*) FROM CLIENTE WHERE CIDADE IS NOT NULL AND "
                                  "ESTADO IS NOT NULL AND UF IS NOT NULL"),
              500);
    EXPECT_GT(Number(*attachment, "SELECT COUNT(DISTINCT UF) FROM CLIENTE"), 15);
    EXPECT_GT(Number(*attachment, "SELECT COUNT(DISTINCT CIDADE) FROM CLIENTE"), 40);
    const std::string emails = "SELECT LIST(EMAIL, ' ') FROM (SELECT EMAIL FROM MEMBER ORDER BY ID)";
    const std::string cities =
        "SELECT LIST(CITY || COUNTRY_CODE, ' ') FROM (SELECT CITY, COUNTRY_CODE FROM CLIENT ORDER BY ID)";
    const auto Emails = Scalar(*attachment, emails), Cities = Scalar(*attachment, cities);
    attachment->Detach();

    // The same seed in a script, run by isql-fb on a copy of the empty
    // schema, gives the same rows.
    const std::string copy =
        CreateDatabaseFromScript("agreement-script", ZV_HOST_TEST_DIR "/AgreementFixture.sql");
    const std::string script = TempFolder() + "/agreement.sql";
    const TCommandResult written = RunCommand(std::string(ZV_HOST_PATH) + " --batch '" + copy +
                                              "'" + options + " --script '" + script + "'");
    ASSERT_EQ(written.Status, 0) << written.Output;
    const TCommandResult replay = RunCommand("isql-fb -q -b -ch UTF8 -i '" + script + "' '" + copy + "'");
    ASSERT_EQ(replay.Status, 0) << replay.Output;
    auto replayed = TFbAttachment::Attach(copy, "", "");
    EXPECT_EQ(Scalar(*replayed, emails), Emails);
    EXPECT_EQ(Scalar(*replayed, cities), Cities);
    replayed->Detach();
}

// The sample's customers: each new customer's city lies in the country its
// row takes from the COUNTRY table ("Graz, USA" no more); and their orders'
// status keeps to the CHECKs that read the ship date and the customer.
TEST(AgreementRun, TheSamplesCustomersLiveInTheirCountry) {
    const std::string path = CreateEmployeeDatabase("agreement-customer");
    const TCommandResult run = RunCommand(std::string(ZV_HOST_PATH) + " --batch --quiet --seed 5 '" +
                                          path + "' --tables CUSTOMER --count 1000");
    ASSERT_EQ(run.Status, 0) << run.Output;
    auto attachment = TFbAttachment::Attach(path, "", "");
    EXPECT_EQ(Number(*attachment,
                     "SELECT COUNT(*) FROM (SELECT CITY FROM CUSTOMER WHERE CUST_NO > 1015 AND "
                     "CITY IS NOT NULL GROUP BY CITY HAVING COUNT(DISTINCT COUNTRY) > 1)"),
              0);
    EXPECT_EQ(Number(*attachment, "SELECT COUNT(*) FROM CUSTOMER WHERE CUST_NO > 1015 AND COUNTRY "
                                  "= 'USA' AND CITY IN ('Graz', 'Vienna', 'Tokyo', 'London')"),
              0);
    // England is one region of its country.
    EXPECT_EQ(Number(*attachment, "SELECT COUNT(*) FROM CUSTOMER WHERE CUST_NO > 1015 AND COUNTRY "
                                  "= 'England' AND CITY IN ('Edinburgh', 'Glasgow', 'Cardiff')"),
              0);
    EXPECT_GT(Number(*attachment, "SELECT COUNT(DISTINCT CITY) FROM CUSTOMER WHERE CUST_NO > 1015"),
              40);
    attachment->Detach();

    // Its orders: no order shipped without a ship date or to a customer on
    // hold (CHECK NOT (...)), by construction, over the new customers too.
    const TCommandResult sales = RunCommand(std::string(ZV_HOST_PATH) +
                                            " --batch --quiet --seed 7 '" + path +
                                            "' --tables SALES --count 1000");
    ASSERT_EQ(sales.Status, 0) << sales.Output;
    EXPECT_NE(sales.Output.find("0 records were drawn again"), std::string::npos) << sales.Output;
    attachment = TFbAttachment::Attach(path, "", "");
    EXPECT_GT(Number(*attachment, "SELECT COUNT(*) FROM SALES WHERE ORDER_STATUS = 'shipped'"), 100);
    attachment->Detach();
}

} // namespace
} // namespace zv::test
