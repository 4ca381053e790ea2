#include "spelling/dictionarycore.h"

#include <gtest/gtest.h>

using namespace DictionaryCore;

namespace {

struct KeyCase
{
    const char* word;
    const char* primary;
    const char* secondary;
};

void ExpectKeys(const KeyCase& c)
{
    SCOPED_TRACE(c.word);
    QString primary = QStringLiteral("untouched");
    QString secondary = QStringLiteral("untouched");
    Metaphone(QString::fromUtf8(c.word), primary, secondary);
    EXPECT_EQ(primary.toStdString(), c.primary);
    EXPECT_EQ(secondary.toStdString(), c.secondary);
}

} // namespace

TEST(Metaphone, CodesStartOfWordVowelsAndSimpleLetters)
{
    const KeyCase cases[] = {
        {"", "", ""},
        {"AEIOU", "A", "A"},       // a vowel counts only at the start
        {"BOBBY", "PP", "PP"},     // a doubled B is coded once
        {"GNOME", "NM", "NM"},     // the G of a leading GN is passed over
        {"write", "RT", "RT"},     // lower case is coded like upper case
        {"XAVIER", "SF", "SFR"},   // leading X; French final R in the secondary only
        {"42", "", ""},            // characters that no case names code nothing
        {"ça", "S", "S"},          // the cedilla C, lower case upper-cased
        {"NIÑO", "NN", "NN"},
        {"FAÇADE", "FST", "FST"},
        {"PHONE", "FN", "FN"},
        {"QUEEN", "KN", "KN"},
        {"VIVID", "FFT", "FFT"},
        {"AHA", "AH", "AH"},       // H between vowels is kept
        {"CAMPBELL", "KMPL", "KMPL"},
        {"EDGE", "AJ", "AJ"},
        {"EDGAR", "ATKR", "ATKR"},
        {"DUMB", "TM", "TM"},      // the M takes the silent B with it
        {"STATUTES", "STTTS", "STTTS"}, // keys are not cut to four codes
        {"SEXTET", "SKSTT", "SKSTT"},
        {"AXE", "AKS", "AKS"},
        {"BREAUX", "PR", "PR"},    // French final X is silent
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(Metaphone, CodesTheLetterC)
{
    const KeyCase cases[] = {
        {"MICHAEL", "MKL", "MXL"},
        {"CHAE", "K", "X"},              // CHAE gives K/X at the start of the word as well
        {"CHEMISTRY", "XMSTR", "XMSTR"}, // no Greek-root K at the start
        {"CHORUS", "XRS", "XRS"},
        {"CHARACTER", "XRKTR", "XRKTR"},
        {"CHRISTMAS", "KRSTMS", "KRSTMS"},
        {"ORCHESTRA", "ARKSTR", "ARKSTR"},
        {"ORCHID", "ARKT", "ARKT"},
        {"SCHUCHE", "XX", "XK"},         // a leading SCH does not make a later CH hard
        {"MCHUGH", "MK", "MK"},
        {"BACHER", "PKR", "PKR"},
        {"CAESAR", "SSR", "SSR"},
        {"CHIANTI", "KNT", "KNT"},
        {"CZERNY", "SRN", "XRN"},
        {"ACCIDENT", "AKSTNT", "AKSTNT"},
        {"SUCCEED", "SKST", "SKST"},
        {"BACCI", "PX", "PX"},
        {"BACCHUS", "PKS", "PKS"},
        {"MCCLELLAN", "MKLLN", "MKLLN"},
        {"FOCACCIA", "FKX", "FKX"},
        {"CIAO", "S", "X"},
        {"CELLO", "SL", "SL"},
        {"MAC CAFFREY", "MKFR", "MKFR"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(Metaphone, CodesTheLettersGHJL)
{
    const KeyCase cases[] = {
        {"AGNES", "ANS", "AKNS"},      // no special case after a leading vowel
        {"CAGNEY", "KKN", "KKN"},
        {"WAGNER", "AKNR", "FKNR"},    // Slavo-Germanic: KN to both
        {"TAGLIARO", "TKLR", "TLR"},
        {"GELATO", "KLT", "JLT"},
        {"GYM", "KM", "JM"},
        {"GERMAN", "KRMN", "JRMN"},
        {"DANGER", "TNJR", "TNKR"},
        {"ROGIER", "RJ", "RJR"},
        {"BIAGGI", "PJ", "PK"},
        {"GET", "KT", "KT"},
        {"BIGGER", "PKR", "PKR"},
        {"GHOST", "KST", "KST"},
        {"GHISLANE", "JLN", "JLN"},
        {"LAUGH", "LF", "LF"},
        {"TOUGH", "TF", "TF"},
        {"HUGH", "H", "H"},
        {"KNIGHT", "NT", "NT"},
        {"EIGHT", "AT", "AT"},
        {"JOSE", "JS", "HS"},          // no H/H for JOSE alone
        {"SAN JACINTO", "SNHSNT", "SNHSNT"},
        {"JUDGE", "JJ", "JJ"},
        {"JOHN", "JN", "JN"},          // nothing counts as a vowel before the first letter
        {"JT", "T", "T"},
        {"J", "J", ""},                // one key only, no space in the other
        {"RAJ", "RJ", "R"},
        {"RAJA", "RJ", "RH"},
        {"HAJJ", "HJ", "HJ"},
        {"CABRILLO", "KPRL", "KPR"},
        {"GALLEGOS", "KLKS", "KKS"},
        {"HOCHMEIER", "HKMR", "HKMR"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(Metaphone, CodesTheLettersSToZ)
{
    const KeyCase cases[] = {
        {"ISLAND", "ALNT", "ALNT"},
        {"SUGAR", "XKR", "SKR"},
        {"SMITH", "SM0", "XMT"},
        {"SCHMIDT", "XMT", "SMT"},
        {"SCHOOL", "SKL", "SKL"},
        {"SCHENKER", "XNKR", "SKNKR"},
        {"ARTOIS", "ART", "ARTS"},
        {"TOIS", "T", "TS"},
        {"THINK", "0NK", "TNK"},
        {"THOMAS", "TMS", "TMS"},
        {"NATION", "NXN", "NXN"},
        {"WATCH", "AX", "FX"},
        {"WITZ", "ATS", "FFX"},
        {"WHITE", "AT", "AT"},
        {"WASSERMAN", "ASRMN", "FSRMN"},
        {"ARNOW", "ARN", "ARNF"},
        {"LEWSKI", "LSK", "LFSK"},
        {"FILIPOWICZ", "FLPTS", "FLPFX"},
        {"ZHAO", "J", "J"},
        {"ZIZZI", "SS", "STS"},
    };
    for (const KeyCase& c : cases)
        ExpectKeys(c);
}

TEST(Metaphone, HelpersReadOneBasedPositionsOfTheWorkingCopy)
{
    const std::u32string_view work = U"CAT ";
    EXPECT_FALSE(MStringAt(work, 0, 1, {U" ", U"C"}));
    EXPECT_FALSE(MStringAt(work, -3, 2, {U"CA"}));
    EXPECT_TRUE(MStringAt(work, 1, 2, {U"XX", U"CA"}));
    EXPECT_TRUE(MStringAt(work, 3, 5, {U"T "}));   // fewer characters where the text ends
    EXPECT_TRUE(MStringAt(work, 5, 1, {U" "}));    // one past the space compares a space
    EXPECT_TRUE(MStringAt(work, 9, 3, {U" "}));
    EXPECT_FALSE(MStringAt(work, 4, 2, {U"  "}));
    EXPECT_TRUE(MIsVowel(U"YA ", 1));
    EXPECT_TRUE(MIsVowel(U"YA ", 2));
    EXPECT_FALSE(MIsVowel(U"YA ", 3));             // the appended space
    EXPECT_FALSE(MIsVowel(U"YA ", 0));
    EXPECT_FALSE(MIsVowel(U"YA ", 7));
}
