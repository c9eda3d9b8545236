// No secret leaves the program, wherever among its arguments it stands and whatever is wrong with them.

#include "RunProgram.h"
#include "Sqlite.h"
#include "qor/Program.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using testing::HasSubstr;
using testing::Not;

using Words = std::vector<std::string>;

/// Ways to write a secret, which is "Hush", something and "Tell". Port 1 is nobody's.
Words const spellings = {
    "postgresql://u:HushTell@127.0.0.1:1/x",
    "postgres://u:HushTell@127.0.0.1:1/x",
    "PostgreSQL://u:HushTell@127.0.0.1:1/x",
    "postgresql://HushTell@127.0.0.1:1/x",
    "postgresql://u:Hush@Tell@127.0.0.1:1/x",
    "postgresql://u:Hush/Tell@127.0.0.1:1/x",
    "postgresql://u:Hush?Tell@127.0.0.1:1/x",
    "postgresql://u:Hush#Tell@127.0.0.1:1/x",
    "postgresql://u:Hush Tell@127.0.0.1:1/x",
    "postgresql://u:Hush\nTell@127.0.0.1:1/x",
    "postgresql://u:Hush'Tell@127.0.0.1:1/x",
    "postgresql://u:Hush\"Tell@127.0.0.1:1/x",
    "postgresql://u:Hush%40Tell@127.0.0.1:1/x",
    "postgresql://u:Hush=Tell@127.0.0.1:1/x",
    "postgresql://u:HushTell@127.0.0.1:1/x.json",
    "postgresql://u:HushTell@[::1/x",
    "postgresql://u:HushTell%zz@127.0.0.1:1/x",
    "postgresql://127.0.0.1:1/x?password=HushTell",
    "postgresql://127.0.0.1:1/x?password=Hush@Tell",
    "postgresql://127.0.0.1:1/x?p%61ssword=HushTell&sslmode=disable",
    "postgresql://127.0.0.1:1/x?sslpassword=HushTell",
    "postgresql://u:HushTell@127.0.0.1:1/x,postgresql://v:HushTell@127.0.0.1:1/y",
    "postgresql://127.0.0.1:1/x and mysql://u:HushTell@h",
    "postgressql://u:HushTell@h/x",
    "postgresql+psycopg2://u:HushTell@h/x",
    "mysql://u:HushTell@h/x",
    "mysql://u:Hush Tell@h/x",
    "mysql://HushTell",
    "https://HushTell@h",
    "jdbc:postgresql://u:HushTell@h/x",
    "jdbc:postgresql://h/x?user=u&password=HushTell",
    "jdbc:sqlserver://h;user=u;password=HushTell",
    "://u:HushTell@h/x",
    " mysql://u:HushTell@h/x",
    "./mysql://u:HushTell@h/x",
    "/none/mysql://u:HushTell@h/x",
    "postgresql%3A%2F%2Fu%3AHushTell%40h%2Fx",
    "postgresql:\\/\\/u:HushTell@h\\/x",
    "u:HushTell@h",
    "host=127.0.0.1 port=1 password=HushTell",
    "PASSWORD = 'Hush Tell' host=h",
    "password='Hush\\'Tell'",
    "password=Hush Tell",
    "password=Hush\nTell",
    "PGPASSWORD=HushTell",
    "p%61ssword%3DHushTell",
    "Server=h;Pwd=HushTell;",
    "password=x password=HushTell",
};

class Secrets : public testing::Test {
protected:
    /// Runs the program within this one.
    static ProgramResult run(Words const& arguments) {
        std::vector<char const*> words{"qor"};
        for (std::string const& argument : arguments) {
            words.push_back(argument.c_str());
        }
        std::ostringstream out;
        std::ostringstream err;
        int const exitCode = qorprogram::run(static_cast<int>(words.size()), words.data(), out, err);
        return {exitCode, out.str(), err.str()};
    }

    static void expectSafeError(Words const& arguments) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        ProgramResult const result = run(arguments);
        EXPECT_EQ(result.exitCode, qorprogram::failure);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, testing::StartsWith("qor: "));
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_THAT(result.err, Not(HasSubstr("Hush")));
        EXPECT_THAT(result.err, Not(HasSubstr("Tell")));
    }

    /// Every place in which an argument can be wrong.
    std::vector<Words> commandsWith(std::string const& secret) const {
        std::string const none = folder.file("none");
        std::vector<Words> commands = {
            {secret},
            {secret, "--help"},
            {"--help", secret},
            {"--version", secret},
            {"--" + secret},
            {"-x" + secret},
            {"--quiet=" + secret},
            {"import", none, "-o", secret},
            {"import", none, "-o" + secret},
            {"import", none, "--output=" + secret},
            {"import", good, "-o", none + "/" + secret},
            {"import", good, "-o", folder.path.string() + "/./" + good.substr(good.rfind('/')), secret},
            {"import", secret, "-o", none},
            {"import", secret, "--stats"},
            {"import", secret, "--stats", "-o", secret},
            {"show", good, "--path", secret},
            {"show", good, "--path=" + secret},
            {"show", good, "--path", "p/" + secret},
            {"show", good, "--tree", "--stats", "--path", secret},
            {"export", secret},
            {"export", secret, "--format", "sql", "--dialect", "sqlite"},
            {"export", good, "--format", secret},
            {"export", good, "--format=" + secret},
            {"export", good, "--format", "sql", "--dialect", secret},
            {"export", good, "--format", "dot", "--dialect", secret},
            {"diff", secret, good},
            {"diff", good, secret},
            {"diff", good, good, "--format", secret},
            {"diff", good, good, "--rename", secret},
            {"diff", good, good, "--rename", secret + "=p"},
            {"diff", good, good, "--rename", "p=" + secret + "=p"},
            {"diff", good, good, "--renames", secret},
            {"recode", secret, "--from", "UTF-8", "--to", "UTF-8"},
            {"recode", good, "--from", secret, "--to", "UTF-8"},
            {"recode", good, "--from", "UTF-8", "--to", secret},
            {"recode", good, "--from", secret},
        };
        for (char const* verb : {"import", "show", "export", "diff", "recode"}) {
            commands.push_back({verb, secret, secret, secret});
            commands.push_back({verb, good, good, secret});
            commands.push_back({verb, "--unknown=" + secret, good});
            commands.push_back({verb, "--" + secret, good});
            commands.push_back({verb, "-x" + secret, good});
            commands.push_back({verb, good, secret, "--unknown", "--help"});
        }
        return commands;
    }

    TemporaryFolder folder;
    std::string good = folder.write(
        "good.json", "{\"format\": \"qor-graph\", \"version\": 1, \"objects\": ["
                     "{\"number\": 1, \"class\": \"Model\", \"attributes\": {\"name\": \"m\"}},"
                     "{\"number\": 2, \"class\": \"DesignPackage\", \"attributes\": {\"name\": \"p\"}}],"
                     "\"links\": [{\"from\": 1, \"role\": \"childPackage\", \"to\": [2]}]}");
};

TEST_F(Secrets, InAnyArgumentAreShownByNoMessage) {
    ASSERT_EQ(run({"show", good}).exitCode, 0);
    for (std::string const& spelling : spellings) {
        for (Words const& command : commandsWith(spelling)) {
            expectSafeError(command);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("none")));
}

/// A rename of something that is there is looked for in the other graph.
TEST_F(Secrets, InThePathOfARenameAreShownByNoMessage) {
    for (std::string const& spelling : spellings) {
        if (spelling.find('=') == std::string::npos) {
            expectSafeError({"diff", good, good, "--rename", "p=" + spelling});
        }
    }
}

std::string inQuotes(std::string const& text) {
    std::string result;
    for (char const character : text) {
        result += character == '"' || character == '\\' ? "\\" : "";
        result += character == '\n' ? std::string("\\n") : std::string(1, character);
    }
    return '"' + result + '"';
}

/// Where the secret ends, nothing but its own form can say there.
TEST_F(Secrets, InFilesAreShownByNoMessage) {
    for (std::string const& spelling : spellings) {
        if (spelling == "password=Hush Tell" || spelling == "password=Hush\nTell" ||
            spelling.find("u:HushTell@h") == 0) {
            continue;
        }
        std::string const text = inQuotes(spelling);
        for (std::string const& content :
             {"{" + text, "{\"format\": " + text, "{\"version\": " + text, "{\"objects\": " + text,
              "{\"objects\": [{\"class\": " + text + ", \"number\": 1}",
              "{\"objects\": [{\"number\": " + text,
              "{\"objects\": [{\"class\": \"Model\", \"number\": 1, \"attributes\": {" + text + ": 1}}",
              "{\"objects\": [{\"class\": \"Class\", \"number\": 1, \"attributes\": {\"cppClassType\": " +
                  text + "}}",
              "{\"objects\": [{\"class\": \"Model\", \"number\": 1}], \"links\": [{\"from\": 1, \"to\": [], "
              "\"role\": " +
                  text + "}"}) {
            expectSafeError({"show", folder.write("bad.json", content)});
        }
        if (spelling.find('\n') == std::string::npos) {
            for (std::string const& line :
                 {spelling, spelling + "\tp", "p\t" + spelling, "p\t\t" + spelling}) {
                expectSafeError({"diff", good, good, "--renames", folder.write("renames", line)});
            }
        }
    }
}

/// Beginning with ./ or /, a path is one whatever else it looks like.
TEST_F(Secrets, InThePathOfAFileAreNotKeptInTheGraph) {
    std::string const inFolder = "mysql:/u:HushTell@h";
    std::filesystem::create_directories(folder.file(inFolder));
    std::string const path = folder.path.string() + "/mysql://u:HushTell@h/x.sqlite";
    makeDatabase(path, "CREATE TABLE a(b)");
    ProgramResult const result = run({"import", path, "-o", "-"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, HasSubstr("/mysql://***\""));
    EXPECT_THAT(result.out, HasSubstr("\"name\": \"x\""));
    EXPECT_THAT(result.out, Not(HasSubstr("Hush")));
    ProgramResult const missing = run({"import", path + ".none"});
    EXPECT_THAT(missing.err, HasSubstr("/mysql://***: No such file or directory"));
    std::string const named = makeDatabase(folder.file("password=HushTell.sqlite"), "CREATE TABLE a(b)");
    for (Words const& command : {Words{"import", named},
                                 {"import", named, "-o", "-"},
                                 {"export", named, "--format", "markdown"},
                                 {"export", named, "--format", "sql"}}) {
        EXPECT_THAT(run(command).out, Not(HasSubstr("Hush")));
    }
    EXPECT_THAT(run({"diff", named, good}).err, Not(HasSubstr("Hush")));
}

TEST_F(Secrets, AddressOfNoSourceIsRefusedByItsSchemeAlone) {
    EXPECT_EQ(run({"import", "mysql://u:HushTell@h/x"}).err,
              "qor: mysql://***: addresses of this scheme aren't supported; a file of that name needs ./ in "
              "front\n");
    EXPECT_EQ(run({"import", good, "-o", "mysql://u:HushTell@h/x"}).err,
              "qor: mysql://***: is an address; the output must be a file\n");
}

TEST_F(Secrets, RealProgramShowsThemNeither) {
    for (Words const& command :
         {Words{"import", "mysql://u:HushTell@h/x"}, {"mysql://u:HushTell@h/x", "--help"}}) {
        Words whole = command;
        whole.insert(whole.begin(), QOR_TOOL);
        ProgramResult const result = runProgram(whole);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.out + result.err, Not(HasSubstr("Hush")));
    }
}

} // namespace
