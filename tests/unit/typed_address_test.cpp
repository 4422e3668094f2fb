// What typed texts lead to.
#include "web/address/TypedAddress.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/text.h"
#include "tests/temporary_folder.h"

namespace corvane {
namespace {

TypedAddress Resolve(const std::string& text) { return ResolveTyped(text, "/home/ann"); }

struct Case {
  const char* typed;
  const char* uri;
  const char* fallback = "";
};

class Leads : public testing::TestWithParam<Case> {};

TEST_P(Leads, To) {
  const auto target = Resolve(GetParam().typed);
  EXPECT_FALSE(target.problem) << target.problem->sentence;
  EXPECT_EQ(target.uri, GetParam().uri);
  EXPECT_EQ(target.fallback, GetParam().fallback);
}

INSTANTIATE_TEST_SUITE_P(
    WithScheme, Leads,
    testing::Values(Case{"http://example.org", "http://example.org"},
                    Case{"https://example.org/a?b#c", "https://example.org/a?b#c"},
                    Case{"HTTP://Example.org/", "http://Example.org/"},
                    Case{"http:example.org", "http://example.org"},
                    Case{"https:///example.org/x", "https://example.org/x"},
                    Case{"http://example.org/a b", "http://example.org/a%20b"},
                    Case{"http://user:secret@example.org:81/",
                         "http://user:secret@example.org:81/"},
                    Case{"http://[::1]:8080/x", "http://[::1]:8080/x"},
                    Case{"about:blank", "about:blank"}, Case{"ABOUT:blank", "about:blank"},
                    Case{"data:text/html,hi there", "data:text/html,hi%20there"},
                    Case{"corvane://home/cv/", "corvane://home/cv/"},
                    Case{"corvane://search/cgi-bin/query?pg=q&text=yes&kl=XX&q=+100%+\xC3\xA9",
                         "corvane://search/cgi-bin/query?pg=q&text=yes&kl=XX&q=+100%+\xC3\xA9"}));

INSTANTIATE_TEST_SUITE_P(
    Files, Leads,
    testing::Values(Case{"/home/x.html", "file:///home/x.html"},
                    Case{"/home/a b.html", "file:///home/a%20b.html"},
                    Case{"~/x.html", "file:///home/ann/x.html"}, Case{"~", "file:///home/ann"},
                    Case{"file:///home/x.html", "file:///home/x.html"},
                    Case{"file:/home/x.html", "file:///home/x.html"},
                    Case{"file://localhost/home/x.html", "file:///home/x.html"},
                    Case{"/caf\xC3\xA9.html", "file:///caf%C3%A9.html"}));

INSTANTIATE_TEST_SUITE_P(
    Hosts, Leads,
    testing::Values(
        Case{"example.org", "https://example.org", "http://example.org"},
        Case{"  example.org/path  ", "https://example.org/path", "http://example.org/path"},
        Case{"exam\nple.org", "https://example.org", "http://example.org"},
        Case{"\xC2\xA0"
             "example.org",
             "https://example.org", "http://example.org"},
        Case{"//example.org/x", "https://example.org/x", "http://example.org/x"},
        Case{"example.org?q=a b", "https://example.org?q=a%20b", "http://example.org?q=a%20b"},
        Case{"example.org/a:b", "https://example.org/a:b", "http://example.org/a:b"},
        Case{"b\xC3\xBC"
             "cher.de",
             "https://b\xC3\xBC"
             "cher.de",
             "http://b\xC3\xBC"
             "cher.de"},
        Case{"localhost", "http://localhost"}, Case{"localhost:8080", "http://localhost:8080"},
        Case{"localhost:8080/x", "http://localhost:8080/x"},
        Case{"example.org:8080", "http://example.org:8080"},
        Case{"test.localhost", "http://test.localhost"}, Case{"127.0.0.1", "http://127.0.0.1"},
        Case{"cats", "http://cats"}, Case{"::1", "http://[::1]"},
        Case{"[::1]:81/x", "http://[::1]:81/x"},
        Case{"user@example.org", "https://user@example.org", "http://user@example.org"}));

class Problems : public testing::TestWithParam<const char*> {};

TEST_P(Problems, Said) {
  const auto target = Resolve(GetParam());
  ASSERT_TRUE(target.problem) << target.uri;
  EXPECT_EQ(target.uri, "");
  EXPECT_FALSE(target.problem->title.empty());
  EXPECT_FALSE(target.problem->sentence.empty());
  EXPECT_FALSE(target.problem->advice.empty());
}

INSTANTIATE_TEST_SUITE_P(Typed, Problems,
                         testing::Values("", "   ", "\t\n", "cats and dogs", "http://", "http:///",
                                         "http://exa mple.org/", "http://[::1", "http://[cats]/",
                                         "http://a..b/", ".org", "http://:80/", "example.org:99999",
                                         "example.org:123456789012345678901234567890",
                                         "http://example.org:port/", "http://ex%61mple.org/",
                                         "a<b>c.org", "?", "#", ":", "://x", "javascript:alert(1)",
                                         " JavaScript:alert(1)", "java\nscript:alert(1)",
                                         "mailto:ann@example.org", "ftp://example.org/",
                                         "c:\\windows", "file:x.html", "file://server/share",
                                         "vbscript:x", "localhost:"));

TEST(TypedAddress, OneMegabyteIsAProblemWithAShortText) {
  const auto target = Resolve(std::string(1'000'000, 'a') + ".org");
  ASSERT_TRUE(target.problem);
  EXPECT_LT(target.problem->address.size(), 300u);
}

TEST(TypedAddress, BrokenUtf8IsMended) {
  const auto target = Resolve("/tmp/\xFF.html");
  EXPECT_EQ(target.uri, "file:///tmp/%EF%BF%BD.html");
}

TEST(TypedAddress, AFileThatIsThereIsTakenByItsName) {
  const test::TemporaryFolder temporary;
  const std::string& folder = temporary.Path();
  for (const auto& [name, escaped] :
       {std::pair{"two\nlines ", "two%0Alines%20"}, {"100%25\"'", "100%2525%22'"}}) {
    std::ofstream(folder + "/" + name) << "x";
    EXPECT_EQ(Resolve(folder + "/" + name).uri, "file://" + folder + "/" + escaped);
  }
  std::ofstream(folder + "/no text \xFF") << "x";
  const auto target = Resolve(folder + "/no text \xFF");
  ASSERT_TRUE(target.problem);
  EXPECT_EQ(target.problem->title, "File cannot be opened");
  EXPECT_EQ(text::valid(target.problem->sentence), target.problem->sentence);
}

TEST(TypedAddress, ScriptsAreRefusedInSoManyWords) {
  EXPECT_EQ(Resolve("javascript:alert(1)").problem->title, "Address refused");
}

TEST(TypedAddress, UnknownSchemesAreNamed) {
  EXPECT_NE(Resolve("gopher://x").problem->sentence.find("gopher:"), std::string::npos);
}

}  // namespace
}  // namespace corvane
