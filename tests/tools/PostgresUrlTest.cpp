#include "postgres/PostgresUrl.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using postgres::isPostgresUrl;
using postgres::withoutPassword;
using testing::HasSubstr;
using testing::Not;

constexpr char const* hidden = "postgresql://***";

TEST(PostgresUrl, IsKnownByItsSchemeInAnyCase) {
    EXPECT_TRUE(isPostgresUrl("postgresql://"));
    EXPECT_TRUE(isPostgresUrl("postgres://host/db"));
    EXPECT_TRUE(isPostgresUrl("PostgreSQL://host/db"));
    EXPECT_FALSE(isPostgresUrl("postgresql:/host/db"));
    EXPECT_FALSE(isPostgresUrl("postgresql"));
    EXPECT_FALSE(isPostgresUrl("orchard.sqlite"));
    EXPECT_FALSE(isPostgresUrl("./postgres://x"));
    EXPECT_FALSE(isPostgresUrl(""));
}

struct Case {
    char const* url;
    char const* shown;
};

/// Nor has it the user, which stands before the last @ as well.
class ShownUrl : public testing::TestWithParam<Case> {};

TEST_P(ShownUrl, HasNeitherUserNorPassword) {
    EXPECT_EQ(withoutPassword(GetParam().url), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    OfOneReading, ShownUrl,
    testing::Values(Case{"postgresql://", "postgresql://"}, Case{"postgresql://host", "postgresql://host"},
                    Case{"postgres://host/db", "postgresql://host/db"},
                    Case{"PostGres://host/db", "postgresql://host/db"},
                    Case{"postgresql:///db", "postgresql:///db"},
                    Case{"postgresql://host:5433/db", "postgresql://host:5433/db"},
                    Case{"postgresql://user@host/db", "postgresql://host/db"},
                    Case{"postgresql://user:secret@host/db", "postgresql://host/db"},
                    Case{"postgresql://user:@host/db", "postgresql://host/db"},
                    Case{"postgresql://:secret@host/db", "postgresql://host/db"},
                    Case{"postgresql://user:se:cret@host/db", "postgresql://host/db"},
                    Case{"postgresql://user:s%40e%2Fc%3Fr%23t@host:5432/db", "postgresql://host:5432/db"},
                    Case{"postgresql://user:100%@host/db", "postgresql://host/db"},
                    Case{"postgresql://us%C3%A9r:secret@host/d%C3%BC", "postgresql://host/d%C3%BC"},
                    Case{"postgresql://user:secret@", "postgresql://"},
                    Case{"postgresql://user:secret@/", "postgresql:///"},
                    Case{"postgresql://user:secret@/db?host=%2Ftmp", "postgresql:///db?host=%2Ftmp"},
                    Case{"postgresql://user:secret@%2Fvar%2Frun/db", "postgresql://%2Fvar%2Frun/db"},
                    Case{"postgresql://user:secret@a:1,b:2,c/db", "postgresql://a:1,b:2,c/db"},
                    Case{"postgresql://user:secret@[::1]:5432/db", "postgresql://[::1]:5432/db"},
                    Case{"postgresql://user:secret@[2001:db8::2],[::1]/db",
                         "postgresql://[2001:db8::2],[::1]/db"},
                    Case{"postgresql://user:secret@[fe80::1%25eth0]/db", hidden}));

INSTANTIATE_TEST_SUITE_P(
    WithParameters, ShownUrl,
    testing::Values(Case{"postgresql://host/db?sslmode=require", "postgresql://host/db?sslmode=require"},
                    Case{"postgresql://host/db?password=secret", "postgresql://host/db"},
                    Case{"postgresql://host/db?user=a&password=secret&port=5",
                         "postgresql://host/db?user=a&port=5"},
                    Case{"postgresql://user:secret@host?password=other", "postgresql://host"},
                    Case{"postgresql://host/db?p%61ssword=secret", "postgresql://host/db"},
                    Case{"postgresql://host/db?PASSWORD=secret", "postgresql://host/db"},
                    Case{"postgresql://host/db?pasword=secret&connect_timeout=3",
                         "postgresql://host/db?connect_timeout=3"},
                    Case{"postgresql://host/db?sslpassword=secret", "postgresql://host/db"},
                    Case{"postgresql://host/db?passfile=%2Fhome%2Fme", "postgresql://host/db"},
                    Case{"postgresql://host/db?options=-cmy.key%3Dsecret", "postgresql://host/db"},
                    Case{"postgresql://host/db?password=se%26cret", "postgresql://host/db"},
                    Case{"postgresql://host/db?dbname=password%3Dsecret", hidden},
                    Case{"postgresql://host/db?password=a=b", hidden},
                    Case{"postgresql://host/db?secret", hidden}, Case{"postgresql://host/db?user=a&", hidden},
                    Case{"postgresql://host/db?", hidden},
                    Case{"postgresql://host/db?password=a?b", hidden}));

INSTANTIATE_TEST_SUITE_P(
    OfMoreReadings, ShownUrl,
    testing::Values(
        // A password that wasn't encoded.
        Case{"postgresql://user:se@cret@host/db", hidden}, Case{"postgresql://user:se/cret@host/db", hidden},
        Case{"postgresql://user:se?cret@host/db", hidden}, Case{"postgresql://user:se#cret@host/db", hidden},
        Case{"postgresql://host/db?password=se@cret", hidden},
        Case{"postgresql://host/db?password=se#cret", hidden},
        Case{"postgresql://user:se cret@host/db x@y", hidden},
        Case{"postgresql://user:se\\cret@host", hidden},
        // No host, so that the password stands where the port would.
        Case{"postgresql://user:secret", hidden}, Case{"postgresql://user:secret/db", hidden},
        Case{"postgresql://user:123456/db", hidden}, Case{"postgresql://user:70000/db", hidden},
        Case{"postgresql://host:5432:secret/db", hidden}, Case{"postgresql://host,user:secret/db", hidden},
        // A password in the name of the user or of the database.
        Case{"postgresql://user%3Asecret@host/db", hidden}, Case{"postgresql://host/password=secret", hidden},
        Case{"postgresql://host/db password=secret", hidden},
        Case{"postgresql://host/db%20password%3Dsecret", hidden}, Case{"postgresql://host/a/b", hidden},
        // What isn't written as it must be.
        Case{"postgresql://us%zzer:secret@host/db", hidden}, Case{"postgresql://us%4", hidden},
        Case{"postgresql://us%00er@host", hidden}, Case{"postgresql://user:secret@[::1/db", hidden},
        Case{"postgresql://user:secret@[secret]/db", hidden},
        Case{"postgresql://user:secret@[::1]x/db", hidden}, Case{"postgresql://user:secret@ho st/db", hidden},
        Case{"postgresql://host/db\npassword", hidden}));

INSTANTIATE_TEST_SUITE_P(OfAnotherKind, ShownUrl,
                         testing::Values(Case{"", hidden}, Case{"host=a password=secret", hidden},
                                         Case{"password='se cret'", hidden},
                                         Case{"user:secret@host/db", hidden},
                                         Case{"mysql://user:secret@host/db", hidden},
                                         Case{"postgresql:user:secret@host", hidden}));

/// Whatever stands around a password, and whatever is in it.
TEST(PostgresUrl, NeverShowsThePasswordOfManyForms) {
    std::vector<std::string> const marks = {"",  "@", "/", "?", "#",  ":", "%",  "%4", "%40",      "&",   "=",
                                            "[", "]", ",", " ", "\\", "'", "\"", "\n", "\xc3\xa4", "\xff"};
    std::vector<std::string> const ends = {"@host/db",
                                           "@host",
                                           "@",
                                           "",
                                           "/db",
                                           "@[::1]:5/db",
                                           "@a,b:2/db",
                                           "@host/db?user=x",
                                           "@host/db?password=y@z"};
    for (std::string const& before : marks) {
        for (std::string const& behind : marks) {
            for (std::string const& end : ends) {
                if ((before == "@" || behind == "@") && end.find('@') == std::string::npos) {
                    continue; // What stands behind is the host then.
                }
                std::string const password = "Hush" + before + "Secret" + behind + "Tell";
                for (std::string const& url :
                     {"postgresql://user:" + password + end, "postgres://:" + password + end,
                      "postgresql://host/db?password=" + password + end,
                      "POSTGRES://h/d?sslpassword=" + password + end}) {
                    std::string const shown = withoutPassword(url);
                    EXPECT_THAT(shown, Not(HasSubstr("Hush"))) << url;
                    EXPECT_THAT(shown, Not(HasSubstr("Secret"))) << url;
                    EXPECT_THAT(shown, Not(HasSubstr("Tell"))) << url;
                }
            }
        }
    }
}

TEST(PostgresUrl, WithoutPasswordIsStable) {
    std::string const shown =
        withoutPassword("postgresql://user:secret@a:1,[::1]/db?password=x&sslmode=require");
    EXPECT_EQ(shown, "postgresql://a:1,[::1]/db?sslmode=require");
    EXPECT_EQ(withoutPassword(shown), shown);
}

} // namespace
