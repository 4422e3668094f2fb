// The pages that the program makes itself: their names, and what stands in them.
#include "web/OwnPages.h"

#include <gtest/gtest.h>

#include "base/html_text.h"
#include "base/safe_name.h"
#include "web/DocumentProblem.h"
#include "web/address/Address.h"
#include "web/address/OwnAddress.h"

namespace corvane {
namespace {

TEST(HtmlText, IsEscapedForTextAndAttributes) {
  EXPECT_EQ(html::escaped("<a href=\"x\" b='c'>&"),
            "&lt;a href=&quot;x&quot; b=&#39;c&#39;&gt;&amp;");
}

TEST(Shorten, CountsCharacters) {
  EXPECT_EQ(Shorten("ééé", 3), "ééé");
  EXPECT_EQ(Shorten("ééé", 2), "éé...");
}

constexpr const char* kLayout = "{{title}} {{sentence}} {{none}}{{advice}} {{address}}{{";

TEST(RenderProblem, PutsValuesInOnce) {
  EXPECT_EQ(RenderProblem(kLayout, {"{{advice}}", "b", "c", "d"}), "{{advice}} b c d{{");
}

TEST(RenderProblem, EscapesWhatItSays) {
  const std::string page = RenderProblem(kLayout, {"<t>", "<s>", "<a>", "\"><script>"});
  EXPECT_NE(page.find("&lt;t&gt;"), std::string::npos);
  EXPECT_NE(page.find("&lt;s&gt;"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

constexpr const char* kQuery = "corvane://search/cgi-bin/query?pg=q&text=yes&kl=XX&q=";

TEST(SearchedWords, OfTheFixedForm) {
  EXPECT_EQ(SearchedWords(std::string(kQuery) + "+cats+and+dogs"), "cats and dogs");
  EXPECT_EQ(SearchedWords(std::string(kQuery) + "+%22a%2Bb%22"), "\"a+b\"");
}

TEST(SearchedWords, KeepsWhatTheFormLeavesAsItIs) {
  EXPECT_EQ(SearchedWords(std::string(kQuery) + "+100%+a&b=c#d"), "100% a&b=c#d");
  EXPECT_EQ(SearchedWords(std::string(kQuery) + "caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(SearchedWords, MendsBrokenBytes) {
  EXPECT_EQ(SearchedWords(std::string(kQuery) + "a%FFb"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(SearchedWords, NothingElsewhere) {
  EXPECT_EQ(SearchedWords("http://search/cgi-bin/query?q=x"), "");
  EXPECT_EQ(SearchedWords("corvane://search/cgi-bin/query?pg=q"), "");
}

TEST(ServiceAddress, PutsTheWordsIn) {
  EXPECT_EQ(ServiceAddress("https://s.example/?q=%s&x=1", "a b&c"),
            "https://s.example/?q=a%20b%26c&x=1");
}

TEST(ServiceAddress, NoUsableService) {
  EXPECT_EQ(ServiceAddress("", "x"), "");
  EXPECT_EQ(ServiceAddress("https://s.example/", "x"), "");
  EXPECT_EQ(ServiceAddress("javascript:%s", "x"), "");
}

TEST(RenderSearch, LeadsToSavedPagesInAWayThatTheEngineFollows) {
  const std::string page =
      RenderSearch("{{matches}}", "a", {{"Saved", "file:///home/ann/a%20b.html"}}, false);
  EXPECT_NE(page.find("\"corvane://saved/home/ann/a%20b.html\""), std::string::npos);
  EXPECT_EQ(SavedFile("corvane://saved/home/ann/a%20b.html"), "file:///home/ann/a%20b.html");
  EXPECT_EQ(SavedFile("corvane://savedx/a"), "");
  EXPECT_EQ(SavedFile("corvane://home/cv/"), "");
}

TEST(RenderSearch, EscapesWordsAndMatches) {
  const std::string page =
      RenderSearch("{{words}} {{matches}}", "<b>", {{"<i>", "http://x/?\"><script>"}}, false);
  EXPECT_NE(page.find("&lt;b&gt;"), std::string::npos);
  EXPECT_NE(page.find("&lt;i&gt;"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

// --- addresses ---------------------------------------------------------------

TEST(Address, PagesAndScriptsAreNotForOtherPrograms) {
  EXPECT_TRUE(IsOutside("mailto:a@example.org"));
  EXPECT_TRUE(IsOutside("TEL:123"));
  for (const char* inside :
       {"http://a", "https://a", "file:///x", "about:blank", "data:,x", "blob:http://a/1",
        "JavaScript:alert(1)", "corvane://home/", "x", ""}) {
    EXPECT_FALSE(IsOutside(inside)) << inside;
  }
}

TEST(Address, SiteIsTheHost) {
  EXPECT_EQ(SiteOf("https://user:secret@example.org:81/a?b#c"), "example.org");
  EXPECT_EQ(SiteOf("http://[::1]:8080/x"), "::1");
  EXPECT_EQ(SiteOf("http://example.org?x"), "example.org");
  EXPECT_EQ(SiteOf("file:///home/x.html"), "file:///home/x.html");
  EXPECT_EQ(SiteOf("what was typed"), "what was typed");
  EXPECT_EQ(SiteOf("mailto:ann@example.org"), "mailto:ann@example.org");
  EXPECT_EQ(SiteOf(std::string(200, 'x')), std::string(100, 'x') + "...");
}

TEST(Address, NumbersOfTheNetworkAreKnown) {
  for (const char* number : {"127.0.0.1", "0.0.0.0", "255.255.255.255", "::1", "::", "1::",
                             "2001:db8::1", "1:2:3:4:5:6:7:8", "::ffff:1.2.3.4", "fe80::1%eth0"}) {
    EXPECT_TRUE(IsNetworkNumber(number)) << number;
  }
  for (const char* other : {"", "1.2.3", "1.2.3.4.", "1.2.3.4.5", "256.1.1.1", "01.2.3.4",
                            "a.b.c.d", "1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8:9", "1::2::3", ":1",
                            "1:", "12345::", "fe80::1%", "::1.2.3", "1.2.3.4::", "example.org"}) {
    EXPECT_FALSE(IsNetworkNumber(other)) << other;
  }
}

TEST(Address, PathsAreEscapedAsInAFilesAddress) {
  EXPECT_EQ(FileAddress("/a b;c/\xC3\xA9~(1).html"), "file:///a%20b%3Bc/%C3%A9~(1).html");
  EXPECT_EQ(Unescaped("a%20b%c3%a9%zz%"), "a b\xC3\xA9%zz%");
}

TEST(DocumentName, IsTheLastPartOfItsAddress) {
  EXPECT_EQ(DocumentName("https://example.org/a/the%20plan.pdf?x#page=3"), "the plan.pdf");
  EXPECT_EQ(DocumentName("https://example.org/"), "example.org");
  EXPECT_EQ(DocumentName("https://example.org/a%2Fb.pdf"), "example.org");
  EXPECT_EQ(DocumentName("https://example.org/%FF.pdf"), "example.org");
}

TEST(OwnAddress, ADocumentsPageIsShownUnderItsOwnAddress) {
  const std::string address = "https://example.org/a.pdf#page=3";
  EXPECT_TRUE(IsDocumentPage(DocumentPage(address)));
  EXPECT_EQ(ShownAddress(DocumentPage(address)), address);
  EXPECT_EQ(ShownAddress(address), address);
  EXPECT_EQ(WithoutPlace(address), "https://example.org/a.pdf");
}

}  // namespace
}  // namespace corvane
