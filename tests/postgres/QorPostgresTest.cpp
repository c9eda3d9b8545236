#include "PostgresServer.h"
#include "RunProgram.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

PostgresServer& server() {
    return PostgresServer::instance();
}

ProgramResult qor(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), QOR_TOOL);
    return runProgram(arguments);
}

/// One line on the error stream, nothing on the other, the exit code of errors, and no password anywhere.
void expectError(ProgramResult const& result, std::string const& problem) {
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, StartsWith("qor: "));
    EXPECT_THAT(result.err, HasSubstr(problem));
    EXPECT_THAT(result.err, Not(HasSubstr("Hush")));
    EXPECT_THAT(result.err, Not(HasSubstr("geheim")));
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

/// Neither as it is nor as the URL spells it.
void expectNoPassword(std::string const& text) {
    EXPECT_THAT(text, Not(HasSubstr(PostgresServer::password)));
    EXPECT_THAT(text, Not(HasSubstr("geheim")));
    EXPECT_THAT(text, Not(HasSubstr("%67%65%68%65%69%6D")));
}

class QorPostgres : public testing::Test {
protected:
    /// A database with the sample in it, made once.
    static std::string const& harbour() {
        static std::string const name =
            server().makeDatabase(contentOf(QOR_SOURCE_DIR "/samples/harbour.sql"));
        return name;
    }

    TemporaryFolder folder;
};

TEST_F(QorPostgres, ImportPrintsTheDatabaseAsATree) {
    ProgramResult const result = qor({"import", server().url(harbour())});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    for (char const* const name :
         {"ship", "Erklärung", "ship_kind", "call_2020s", "leave", "berth_no_overlap"}) {
        EXPECT_THAT(result.out, HasSubstr(name));
    }
    EXPECT_THAT(result.out, HasSubstr("\"" + server().shownUrl(harbour()) + "\""));
    expectNoPassword(result.out);
}

TEST_F(QorPostgres, ImportKeepsTheDatabaseAsJson) {
    std::string const file = folder.file("harbour.json");
    ProgramResult const result = qor({"import", server().url(harbour()), "-o", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    expectNoPassword(contentOf(file));
    EXPECT_THAT(contentOf(file), Not(HasSubstr("drawer")));

    ProgramResult const same = qor({"diff", file, server().url(harbour())});
    EXPECT_EQ(same.exitCode, 0) << same.out << same.err;
    expectNoPassword(same.out + same.err);
}

TEST_F(QorPostgres, ImportGivesTheSameBytesEachTime) {
    ProgramResult const first = qor({"export", server().url(harbour()), "--format", "json"});
    ProgramResult const second = qor({"export", server().url(harbour()), "--format", "json"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

/// Its texts may be in any encoding, which `qor recode` can tell afterwards.
TEST_F(QorPostgres, ADatabaseOfUnknownEncodingKeepsItsBytes) {
    std::string const name = server().makeDatabase("", "ENCODING 'SQL_ASCII' LOCALE 'C' TEMPLATE template0");
    server().run(name, "DO $$ BEGIN EXECUTE 'CREATE TABLE \"gr' || chr(246) || chr(223) || 'e\"()'; END $$");
    std::string const file = folder.file("bytes.json");
    ProgramResult const result = qor({"import", server().url(name), "-o", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(contentOf(file), HasSubstr("{\"hex\": \"6772f6df65\"}"));
    ProgramResult const recoded = qor({"recode", file, "--from", "ISO-8859-1", "--to", "UTF-8"});
    EXPECT_EQ(recoded.exitCode, 0) << recoded.err;
    EXPECT_THAT(recoded.out, HasSubstr("\"größe\""));
}

TEST_F(QorPostgres, DiffTellsWhatChanged) {
    std::string const sql = "CREATE TABLE t(a int PRIMARY KEY, b text)";
    std::string const before = server().makeDatabase(sql);
    std::string const after =
        server().makeDatabase(sql + "; ALTER TABLE t ADD COLUMN brandnew date NOT NULL");
    ProgramResult const result = qor({"diff", server().url(before), server().url(after)});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_THAT(result.out, HasSubstr("brandnew"));
    expectNoPassword(result.out + result.err);
}

TEST_F(QorPostgres, ExportWritesWhatMakesTheDatabaseAgain) {
    std::string const sql = folder.file("harbour.sql");
    ProgramResult const written = qor({"export", server().url(harbour()), "--format", "sql", "-o", sql});
    EXPECT_EQ(written.exitCode, 0) << written.err;
    expectNoPassword(contentOf(sql));
    EXPECT_THAT(contentOf(sql), Not(HasSubstr("drawer")));

    std::string const copy = server().makeDatabase(contentOf(sql));
    ProgramResult const same = qor({"diff", server().url(harbour()), server().url(copy)});
    EXPECT_EQ(same.exitCode, 0) << same.out << same.err;
}

TEST_F(QorPostgres, OtherVerbsTakeADatabaseAsWell) {
    for (std::vector<std::string> const& arguments :
         {std::vector<std::string>{"show", server().url(harbour())},
          {"export", server().url(harbour()), "--format", "dot"},
          {"export", server().url(harbour()), "--format", "markdown"},
          {"export", server().url(harbour()), "--format", "sql", "--dialect", "sqlite"},
          {"import", "--stats", server().url(harbour())}}) {
        ProgramResult const result = qor(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments[0] << result.err;
        EXPECT_FALSE(result.out.empty()) << arguments[0];
        expectNoPassword(result.out + result.err);
    }
}

TEST_F(QorPostgres, ErrorsAreOneLineWithoutThePassword) {
    expectError(qor({"import", server().urlFor("keeper:HushHush", harbour())}),
                server().shownUrl(harbour()) + ": ");
    expectError(qor({"import", server().urlFor("keeper:HushHush", harbour())}),
                "password authentication failed");
    expectError(qor({"import", "postgresql://user:HushHush@127.0.0.1:1/db"}), "Connection refused");
    expectError(qor({"import", server().url("no_such_database")}), "\"no_such_database\" does not exist");
    expectError(qor({"import", "postgres://user:Hush/Hush@host/db"}), "postgresql://***: ");
    expectError(qor({"import", "PostgreSQL://user:HushHush@[::1/db"}),
                "postgresql://***: isn't a valid address");
    expectError(qor({"diff", server().url(harbour()), "postgresql://user:HushHush@127.0.0.1:1/db"}),
                "Connection refused");
}

TEST_F(QorPostgres, AnErrorLeavesNoFile) {
    std::string const file = folder.file("none.json");
    expectError(qor({"import", server().urlFor("keeper:HushHush", harbour()), "-o", file}),
                "authentication failed");
    EXPECT_FALSE(std::filesystem::exists(file));
}

/// A URL is an argument that may stand where none is expected.
TEST_F(QorPostgres, WrongArgumentsTellNoPassword) {
    std::string const url = "postgresql://user:HushHush@127.0.0.1:1/db";
    std::string const unclear = "postgresql://user:Hush Hush@Hush@127.0.0.1:1/db";
    for (std::string const& each : {url, unclear, "Postgres" + url.substr(10)}) {
        expectError(qor({each}), "postgresql://");
        expectError(qor({"import", "a.json", each}), "import: ");
        expectError(qor({"import", "--" + each}), "import: ");
        expectError(qor({"import", "--unknown=" + each}), "import: ");
        expectError(qor({"export", "a.json", "--format", each}), "export: ");
        expectError(qor({"export", each + ".json", "--format", "dot"}), "postgresql://");
        expectError(qor({"show", each, "-o", each}), "");
        expectError(qor({"import", server().url(harbour()), "-o", each}), "");
    }
}

} // namespace
