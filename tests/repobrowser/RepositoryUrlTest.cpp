// URLs as the browser holds them (decoded) and as svn receives them.
#include "engine/RepositoryUrl.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(RepositoryUrl, DecodesEscapesAndKeepsStrayPercents)
{
    struct Case {
        const char* url;
        const char* decoded;
    };
    // A valid escape becomes its byte, so "%2520" yields a literal "%20" and UTF-8 escapes in
    // either case join into one character; "100%", "%zz" and a trailing "%2" lack two hex digits
    // and stay as they are.
    for (const Case& c :
         {Case{"svn://h/my%20dir", "svn://h/my dir"}, Case{"file:///r/lit%2520", "file:///r/lit%20"},
          Case{"file:///r/%C3%9Cml%c3%a4ut", "file:///r/Ümläut"}, Case{"file:///r/100%", "file:///r/100%"},
          Case{"file:///r/a%zz%2", "file:///r/a%zz%2"}, Case{"svn://h/plain", "svn://h/plain"}}) {
        EXPECT_EQ(RepositoryUrl::Decoded(QString::fromUtf8(c.url)), QString::fromUtf8(c.decoded)) << c.url;
    }
}

TEST(RepositoryUrl, OnlyALiteralPercentIsEscapedForSvn)
{
    EXPECT_EQ(RepositoryUrl::ForSvn("file:///r/lit%20/my dir#?@"), "file:///r/lit%2520/my dir#?@");
    // Decoding "%2525" gives "%25", which ForSvn escapes back to "%2525", so the two calls
    // round-trip.
    EXPECT_EQ(RepositoryUrl::ForSvn(RepositoryUrl::Decoded("svn://h/a%2525")), "svn://h/a%2525");
}

} // namespace
