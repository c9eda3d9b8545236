#include "postgres/Connection.h"

#include "PostgresServer.h"
#include "kit/ToolError.h"
#include "postgres/StructureReader.h"

#include <arpa/inet.h>
#include <chrono>
#include <gmock/gmock.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using postgres::Connection;
using postgres::Flag;
using postgres::Letter;
using postgres::Number;
using postgres::Query;
using postgres::Text;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class PostgresConnection : public testing::Test {
protected:
    PostgresServer& server = PostgresServer::instance();
};

/// The message of the error that connecting ends with.
std::string problemOf(std::string const& url) {
    try {
        Connection const connection(url);
    } catch (kit::ToolError const& error) {
        return error.what();
    }
    return "no error";
}

/// One line that says where, without a password.
void expectProblem(std::string const& message, std::string const& where, std::string const& what) {
    EXPECT_THAT(message, StartsWith(where + ": "));
    EXPECT_THAT(message, HasSubstr(what));
    EXPECT_THAT(message, Not(HasSubstr("\n")));
    EXPECT_THAT(message, Not(HasSubstr("Hush")));
    EXPECT_THAT(message, Not(HasSubstr("geheim")));
}

TEST_F(PostgresConnection, TellsOfTheServer) {
    std::string const database = server.makeDatabase();
    Connection const connection(server.url(database));
    EXPECT_EQ(connection.source(), server.shownUrl(database));
    EXPECT_EQ(connection.version() + "\n", server.ask(database, "SELECT split_part(version(), ' ', 2)"));
    EXPECT_EQ(std::to_string(connection.versionNumber()) + "\n",
              server.ask(database, "SHOW server_version_num"));
}

TEST_F(PostgresConnection, TakesEitherSchemeInAnyCase) {
    std::string url = server.url(server.makeDatabase());
    url.replace(0, url.find(':'), "Postgres");
    EXPECT_NO_THROW(Connection{url});
}

TEST_F(PostgresConnection, TakesThePasswordFromTheParametersAndTheEnvironment) {
    std::string const database = server.makeDatabase("CREATE ROLE elsewhere LOGIN PASSWORD 'HushElsewhere'");
    std::string const url = server.urlFor("elsewhere", database);
    EXPECT_EQ(Connection(url + "?password=HushElsewhere").source(), server.shownUrl(database));
    setenv("PGPASSWORD", "HushElsewhere", 1);
    std::string const source = Connection(url).source();
    unsetenv("PGPASSWORD");
    EXPECT_EQ(source, server.shownUrl(database));
}

// ---- queries -----------------------------------------------------------------------------------------

TEST_F(PostgresConnection, AQueryGivesItsRows) {
    Connection connection(server.url());
    Query row(connection,
              "SELECT n AS count, n = 2 AS two, CASE n WHEN 3 THEN NULL ELSE 'é' || n END AS letter"
              " FROM generate_series(2, 3) AS n");
    Number const count(row, "count");
    Flag const isTwo(row, "two");
    Text const text(row, "letter");
    Letter const letter(row, "two");
    Number const numberOfText(row, "letter");
    Flag const flagOfText(row, "letter");
    Letter const letterOfText(row, "letter");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(isTwo);
    EXPECT_EQ(letter, 't');
    EXPECT_EQ(std::string(text), "é2");
    EXPECT_FALSE(text.isNull());
    ASSERT_TRUE(row.next());
    EXPECT_FALSE(isTwo);
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(std::string(text), "");
    EXPECT_EQ(numberOfText, 0);
    EXPECT_FALSE(flagOfText);
    EXPECT_EQ(letterOfText, 0);
    EXPECT_FALSE(row.next());
    EXPECT_FALSE(row.next());
}

TEST_F(PostgresConnection, AQueryWithoutRowsHasItsColumns) {
    Connection connection(server.url());
    Query row(connection, "SELECT 1 AS a WHERE false");
    EXPECT_NO_THROW(Number(row, "a"));
    EXPECT_THROW(Number(row, "b"), std::logic_error);
    EXPECT_FALSE(row.next());
}

TEST_F(PostgresConnection, AQueryCanBeLeftBeforeItsEnd) {
    Connection connection(server.url());
    {
        Query row(connection, "SELECT generate_series(1, 1000)");
        ASSERT_TRUE(row.next());
        EXPECT_THROW(Text(row, "unknown"), std::logic_error);
    }
    { Query const unread(connection, "SELECT generate_series(1, 1000)"); }
    Query next(connection, "SELECT 7 AS seven");
    Number const seven(next, "seven");
    ASSERT_TRUE(next.next());
    EXPECT_EQ(seven, 7);
}

TEST_F(PostgresConnection, AQueryThatTheServerRefusesThrows) {
    Connection connection(server.url());
    try {
        Query(connection, "SELECT * FROM no_such_table").next();
        FAIL();
    } catch (kit::ToolError const& error) {
        expectProblem(error.what(), connection.source(), "no_such_table");
    }
}

TEST_F(PostgresConnection, SeesOneStateAndWritesNothing) {
    std::string const database = server.makeDatabase();
    Connection connection(server.url(database));
    auto const count = [&] {
        Query row(connection, "SELECT count(*) AS count FROM pg_class WHERE relname = 'late'");
        row.next();
        return std::int64_t(Number(row, "count"));
    };
    EXPECT_EQ(count(), 0);
    server.run(database, "CREATE TABLE late()");
    EXPECT_EQ(count(), 0);
    EXPECT_THROW(Query(connection, "CREATE TABLE mine()").next(), kit::ToolError);
}

TEST_F(PostgresConnection, DoesNotDependOnTheDatabasesSettings) {
    std::string const database =
        server.makeDatabase("CREATE SCHEMA a; CREATE TABLE a.t(\"select\" int DEFAULT 1)");
    server.run(database, "ALTER DATABASE " + database + " SET search_path = a; ALTER DATABASE " + database +
                             " SET quote_all_identifiers = on");
    Connection connection(server.url(database));
    Query row(connection,
              "SELECT 'a.t'::regclass AS name, current_setting('quote_all_identifiers') AS quoting");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(std::string(Text(row, "name")), "a.t");
    EXPECT_EQ(std::string(Text(row, "quoting")), "off");
}

// ---- what can go wrong -------------------------------------------------------------------------------

TEST_F(PostgresConnection, RefusesAWrongPassword) {
    std::string const where = server.shownUrl("postgres");
    expectProblem(problemOf(server.urlFor("keeper:HushHush", "postgres")), where,
                  "password authentication failed for user \"***\"");
    expectProblem(problemOf(server.urlFor("keeper", "postgres") + "?password=HushHush"), where,
                  "password authentication failed");
    expectProblem(problemOf(where + "?user=keeper&password=HushHush"), where + "?user=keeper",
                  "password authentication failed for user \"keeper\"");
    // Here the usual message has the letters of the password.
    expectProblem(problemOf(server.urlFor("keeper:keeper", "postgres")), where,
                  "password authentication failed");
    EXPECT_THAT(problemOf(server.urlFor("keeper:connection", "postgres")), Not(HasSubstr("connection")));
}

TEST_F(PostgresConnection, RefusesAMissingPassword) {
    expectProblem(problemOf(server.urlFor("keeper", "postgres")), server.shownUrl("postgres"),
                  "no password supplied");
}

TEST_F(PostgresConnection, RefusesAnUnknownUserOrDatabase) {
    expectProblem(problemOf(server.urlFor("nobody_here:HushHush", "postgres")), server.shownUrl("postgres"),
                  "authentication failed");
    expectProblem(problemOf(server.url("no_such_database")), server.shownUrl("no_such_database"),
                  "database \"no_such_database\" does not exist");
}

TEST_F(PostgresConnection, RefusesAUserWithoutTheRightToConnect) {
    std::string const database = server.makeDatabase("CREATE ROLE outsider LOGIN PASSWORD 'HushOutside'");
    server.run(database, "REVOKE CONNECT ON DATABASE " + database + " FROM PUBLIC");
    expectProblem(problemOf(server.urlFor("outsider:HushOutside", database)), server.shownUrl(database),
                  "permission denied for database \"" + database + "\"");
}

TEST_F(PostgresConnection, TellsWhichServerCannotBeReached) {
    // Port 1 is nobody's.
    expectProblem(problemOf("postgresql://user:HushHush@127.0.0.1:1/db"), "postgresql://127.0.0.1:1/db",
                  "port 1 failed: Connection refused");
    expectProblem(problemOf("postgresql://user:HushHush@127.0.0.1:1,127.0.0.1:2/db"),
                  "postgresql://127.0.0.1:1,127.0.0.1:2/db", "port 2 failed: Connection refused");
    expectProblem(problemOf("postgresql://user:HushHush@no.such.host.invalid/db"),
                  "postgresql://no.such.host.invalid/db", "could not translate host name");
    expectProblem(problemOf("postgresql://user:HushHush@%2Fno%2Fsuch%2Ffolder/db"),
                  "postgresql://%2Fno%2Fsuch%2Ffolder/db", "No such file or directory");
}

/// A port that takes connections and never answers.
TEST_F(PostgresConnection, GivesUpAfterAWhile) {
    int const mute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(mute, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(mute, 5), 0);
    ASSERT_EQ(getsockname(mute, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::string const host = "127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/db";
    auto const secondsFor = [&](std::string const& parameters) {
        auto const start = std::chrono::steady_clock::now();
        EXPECT_THAT(problemOf("postgresql://user:HushHush@" + host + parameters),
                    AllOf(StartsWith("postgresql://" + host), HasSubstr("timeout expired")));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    EXPECT_LT(secondsFor("?connect_timeout=2"), 6);
    setenv("PGCONNECT_TIMEOUT", "2", 1);
    EXPECT_LT(secondsFor(""), 6);
    unsetenv("PGCONNECT_TIMEOUT");
    double const unasked = secondsFor("");
    EXPECT_GT(unasked, 8);
    EXPECT_LT(unasked, 15);
    close(mute);
}

TEST_F(PostgresConnection, RefusesAddressesThatAreNone) {
    constexpr char const* hidden = "postgresql://***";
    for (char const* const url :
         {"postgresql://user:HushHush@[::1/db", "postgresql://user:HushHush%zz@host/db",
          "postgresql://host/db?HushHush", "postgresql://host/db?password=Hush=Hush",
          "host=127.0.0.1 password=HushHush", "user:HushHush@host", ""}) {
        std::string const message = problemOf(url);
        EXPECT_THAT(message, StartsWith("postgresql://")) << url;
        EXPECT_THAT(message, Not(HasSubstr("Hush"))) << url;
        EXPECT_THAT(message, HasSubstr("isn't a valid address: ")) << url;
    }
    expectProblem(problemOf("postgresql://user:Hush/Hush@host/db"), hidden, "invalid integer value");
    expectProblem(problemOf("postgresql://host:HushHush/db"), hidden, "invalid integer value");
    expectProblem(problemOf("postgresql://user:Tell@Hush@host.invalid/db"), hidden,
                  "could not translate host name");
    expectProblem(problemOf("postgresql://user:HushHush@host/db?nosuch=1"), "postgresql://host/db",
                  "invalid URI query parameter");
    expectProblem(problemOf("postgresql://user:HushHush@host:x/db"), hidden, "invalid");
}

/// The catalogue is everybody's to read, and so is the structure of what isn't.
TEST_F(PostgresConnection, ReadsTheStructureOfWhatTheUserMayNotUse) {
    std::string const database =
        server.makeDatabase("CREATE SCHEMA closed; CREATE TABLE closed.t(a int DEFAULT 1);"
                            "CREATE VIEW closed.v AS SELECT a FROM closed.t;"
                            "CREATE ROLE guest LOGIN PASSWORD 'HushGuest'");
    EXPECT_THROW(server.run(database, "SET ROLE guest; SELECT * FROM closed.t"), std::runtime_error);
    Connection connection(server.urlFor("guest:HushGuest", database));
    database::Structure const structure = postgres::readStructure(connection);
    ASSERT_EQ(structure.tables.size(), 2u);
    EXPECT_EQ(structure.tables[0].columns.at(0).defaultValue, "1");
    EXPECT_THAT(structure.tables[1].statement, HasSubstr("FROM closed.t"));
}

TEST_F(PostgresConnection, TellsIfTheStructureChangesMeanwhile) {
    for (std::string const kind : {"FUNCTION f()", "VIEW v", "TRIGGER t ON a"}) {
        std::string const database = server.makeDatabase(
            "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 1'; CREATE TABLE a(b int); CREATE VIEW "
            "v AS SELECT 1;"
            "CREATE TRIGGER t BEFORE UPDATE ON a EXECUTE FUNCTION suppress_redundant_updates_trigger()");
        Connection connection(server.url(database));
        ASSERT_TRUE(Query(connection, "SELECT 1 FROM pg_class").next()) << "which settles what state is seen";
        server.run(database, "DROP " + kind);
        try {
            postgres::readStructure(connection);
            ADD_FAILURE() << kind;
        } catch (kit::ToolError const& error) {
            expectProblem(error.what(), connection.source(), "the structure changed while it was read");
        }
    }
}

TEST_F(PostgresConnection, WaitsForAChangeUnderWayButNotForEver) {
    std::string const database =
        server.makeDatabase("CREATE TABLE a(b int); CREATE VIEW v AS SELECT b FROM a");
    PGconn* const other = PQconnectdb(server.url(database).c_str());
    PQclear(PQexec(other, "BEGIN; LOCK TABLE v IN ACCESS EXCLUSIVE MODE"));
    Connection connection(server.url(database));
    try {
        postgres::readStructure(connection);
        ADD_FAILURE();
    } catch (kit::ToolError const& error) {
        expectProblem(error.what(), connection.source(), "lock timeout");
    }
    PQfinish(other);
    Connection again(server.url(database));
    EXPECT_EQ(postgres::readStructure(again).tables.size(), 2u);
}

TEST_F(PostgresConnection, TellsIfACatalogueMayNotBeRead) {
    std::string const database = server.makeDatabase("CREATE ROLE blind LOGIN PASSWORD 'HushBlind';"
                                                     "REVOKE SELECT ON pg_catalog.pg_constraint FROM PUBLIC");
    Connection connection(server.urlFor("blind:HushBlind", database));
    try {
        postgres::readStructure(connection);
        FAIL();
    } catch (kit::ToolError const& error) {
        expectProblem(error.what(), server.shownUrl(database), "permission denied for table pg_constraint");
    }
}

} // namespace
