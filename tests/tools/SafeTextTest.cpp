#include "qor/SafeText.h"

#include <gmock/gmock.h>
#include <random>
#include <string>
#include <vector>

namespace {

using qorprogram::isAddress;
using qorprogram::withoutSecrets;
using testing::HasSubstr;
using testing::Not;

struct Case {
    char const* text;
    char const* shown;
};

class SafeTextOf : public testing::TestWithParam<Case> {};

TEST_P(SafeTextOf, HasNoSecretAndStaysAsItIsThen) {
    EXPECT_EQ(withoutSecrets(GetParam().text), GetParam().shown);
    EXPECT_EQ(withoutSecrets(GetParam().shown), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SafeTextOf,
    testing::Values(
        Case{"postgresql://u:secret@h/x", "postgresql://h/x"},
        Case{"x: postgresql://u:secret@h/x: no such thing", "x: postgresql://h/x: no such thing"},
        Case{"postgresql://h:5432/x: no such thing", "postgresql://h:5432/x: no such thing"},
        Case{"postgresql://u:sec@ret@h/x: no", "postgresql://***: no"},
        Case{"\"mysql://u:secret@h/x\" isn't a class", "\"mysql://***\" isn't a class"},
        Case{"mysql://secret", "mysql://***"}, Case{"mysql://u:se cret@h/x y", "mysql://*** y"},
        Case{"./mysql://u:secret@h/x: no", "./mysql://***: no"},
        Case{"a+b.c-d://u:secret@h", "a+b.c-d://***"}, Case{"jdbc:mysql://u:secret@h", "jdbc://***"},
        Case{"://u:secret@h", "://***"}, Case{"a://b and c://d@e, f", "a://***, f"},
        Case{"postgresql%3A%2F%2Fu%3asecret%40h x", "postgresql://*** x"},
        Case{"mysql\\:\\/\\/u:secret@h", "mysql://***"}, Case{"mysql:\\/\\/u:secret@h", "mysql://***"},
        Case{"postgresql://h/x?password=secret&sslmode=require x", "postgresql://h/x?sslmode=require x"}));

INSTANTIATE_TEST_SUITE_P(
    Values, SafeTextOf,
    testing::Values(
        Case{"host=h password=secret user=u", "host=h password=*** user=u"},
        Case{"PASSWORD = 'sec ret' x", "PASSWORD = *** x"},
        Case{"password='sec\\'r''et': no", "password=***: no"}, Case{"password='sec ret", "password=***"},
        Case{"password=sec\\ ret: no", "password=***: no"}, Case{"sslpassword=secret", "sslpassword=***"},
        Case{"PGPASSWORD=secret", "PGPASSWORD=***"}, Case{"p%61ssword%3Dsecret x", "p%61ssword%3D*** x"},
        Case{"\"password\"=\"secret\"", "\"password\"=***"}, Case{"Pwd=secret;a", "Pwd=***"},
        Case{"password:=secret", "password:=***"}, Case{"pass=secret", "pass=***"},
        Case{"db_pass=secret", "db_pass=***"}, Case{"password=", "password="},
        Case{"a password=b=c d", "a password=*** d"}));

INSTANTIATE_TEST_SUITE_P(OtherTexts, SafeTextOf,
                         testing::Values(Case{"", ""}, Case{"a@b: c", "a@b: c"},
                                         Case{"Class:a@b has no c", "Class:a@b has no c"},
                                         Case{"password authentication failed for user \"a\"",
                                              "password authentication failed for user \"a\""},
                                         Case{"passport=a", "passport=a"}, Case{"a:/b //c", "a:/b //c"},
                                         Case{"x.json: line 1, column 2: y", "x.json: line 1, column 2: y"}));

TEST(SafeText, AddressIsKnownByItsScheme) {
    for (char const* text : {"a://", "mysql://x", "jdbc:postgresql://x", " http://x", "a%3a%2f%2fb"}) {
        EXPECT_TRUE(isAddress(text)) << text;
    }
    for (char const* text : {"", "a", "a:b", "./a://b", "/a://b", "a/b://c", "host=x"}) {
        EXPECT_FALSE(isAddress(text)) << text;
    }
}

/// A message about the one argument of a program.
std::string safe(std::string const& argument, std::string const& message) {
    char const* const arguments[] = {"qor", argument.c_str()};
    return qorprogram::SafeText(2, arguments)(message);
}

TEST(SafeText, EndOfTheArgumentEndsTheSecretInAMessage) {
    std::string const unclear = "password=a secret of words";
    EXPECT_EQ(safe(unclear, "x: " + unclear + ": no"), "x: password=***: no");
    EXPECT_EQ(safe("--rename=" + unclear, unclear + ", " + unclear), "password=***, password=***");
    EXPECT_EQ(safe("a://b c d", "a://b c d: no"), "a://***: no");
    EXPECT_EQ(safe("u:secret@h/x", "u:secret@h/x: no"), "u:***@h/x: no");
    EXPECT_EQ(safe("a.json", "a.json: no"), "a.json: no");
}

TEST(SafeText, MessageIsOneLine) {
    EXPECT_EQ(safe("x", "a\nb\x1b[2J\x7f"), "a b [2J ");
    EXPECT_EQ(safe("mysql://u:sec\nret@h", "mysql://u:sec\nret@h: no"), "mysql://***: no");
}

/// Addresses and settings of all forms with a secret, whose ends are Hush and Tell, in sentences.
class Generator {
public:
    explicit Generator(unsigned seed) : random(seed) {}

    std::string argument() {
        std::string text;
        for (auto i = random() % 3; i > 0; --i) {
            text += plain() + one({" ", "=", ",", "\n", "/"});
        }
        return text + secret() + (random() % 2 ? "" : one({"/", "?", "&", ":", ",", "x"}) + plain());
    }

    std::string message(std::string const& argument) {
        return one({"", "x: ", "import: ", "no object at ", "\""}) + argument +
               one({"", ": No such file", " isn't a format", "\" isn't a class",
                    ", which must not be written"});
    }

private:
    std::string one(std::vector<std::string> const& texts) { return texts[random() % texts.size()]; }

    std::string plain() { return one({"x", "a.json", "b=c", "./d", "customer", "1"}); }

    std::string hush() {
        std::string middle;
        for (auto i = random() % 5; i > 0; --i) {
            middle += one({"@", "/",  "?",  "#", ":",   "%",        "%40",      "&",    "=", "[", " ", "\\",
                           "'", "\"", "\n", ",", "://", "password", "\xc3\xa4", "\xff", "-", ";", ")"});
        }
        return "Hush" + middle + "Tell";
    }

    std::string secret() {
        std::string const separator = one({"://", "://", "%3A%2F%2F", ":\\/\\/"});
        switch (random() % 4) {
        case 0:
            return one({"postgresql", "postgres", "mysql", "jdbc:x", "a+b", ""}) + separator +
                   one({"u:", ":", ""}) + hush() + "@" + one({"h", "h:1/x", "", "127.0.0.1/x?a=b"});
        case 1:
            return one({"postgresql", "mysql"}) + "://h/x?" +
                   one({"password=", "sslpassword=", "a=b&password="}) + hush();
        case 2:
            return one({"password", "PASSWORD", "sslpassword", "p%61ssword", "Pwd"}) +
                   one({"=", " = ", "%3D", "= "}) + hush();
        default:
            return one({"user", "u"}) + ":" + hush() + "@h";
        }
    }

    std::mt19937 random;
};

TEST(SafeText, NoMessageShowsAnythingOfASecretInAnArgument) {
    for (unsigned seed = 0; seed < 20000; ++seed) {
        Generator generator(seed);
        std::string const argument = generator.argument();
        std::string const message = generator.message(argument);
        std::string const shown = safe(argument, message);
        ASSERT_THAT(shown, Not(HasSubstr("Hush"))) << seed << ": " << argument;
        ASSERT_THAT(shown, Not(HasSubstr("Tell"))) << seed << ": " << argument;
        ASSERT_LT(shown.size(), message.size() + 20);
    }
}

} // namespace
