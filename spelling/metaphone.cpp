#include "spelling/dictionarycore.h"

#include <QChar>

#include <string>

namespace DictionaryCore {

bool MIsVowel(std::u32string_view s, int position)
{
    if (position < 1 || position > int(s.size()))
        return false;
    switch (s[position - 1]) {
    case U'A': case U'E': case U'I': case U'O': case U'U': case U'Y':
        return true;
    default:
        return false;
    }
}

bool MStringAt(std::u32string_view s, int start, int length,
               std::initializer_list<std::u32string_view> candidates)
{
    if (start < 1)
        return false;
    std::u32string_view compared = U" ";
    if (start <= int(s.size()))
        compared = s.substr(start - 1, length < 0 ? 0 : size_t(length));
    for (std::u32string_view candidate : candidates) {
        if (compared == candidate)
            return true;
    }
    return false;
}

namespace {

// One coding pass over a word. Positions are 1-based; the working copy ends in one space.
class MetaphoneCoder
{
public:
    explicit MetaphoneCoder(const QString& word)
    {
        const QList<uint> codePoints = word.toUcs4();
        // Simple (one-to-one) case mapping keeps the working copy as long as the word.
        mWork.reserve(codePoints.size() + 1);
        for (uint c : codePoints)
            mWork.push_back(char32_t(QChar::toUpper(c)));
        mLast = int(mWork.size());
        mWork.push_back(U' ');
        mSlavoGermanic = Contains(U"W") || Contains(U"K") || Contains(U"CZ") || Contains(U"WITZ");
    }

    void Run()
    {
        if (SA(1, 2, {U"GN", U"KN", U"PN", U"WR", U"PS"}))
            ++mPos;
        if (At(1) == U'X') {
            Add("S");
            ++mPos;
        }
        while (mPos <= mLast) {
            switch (At(mPos)) {
            case U'A': case U'E': case U'I': case U'O': case U'U': case U'Y':
                if (mPos == 1)
                    Add("A");
                ++mPos;
                break;
            case U'B':
                Add("P");
                mPos += At(mPos + 1) == U'B' ? 2 : 1;
                break;
            case U'\u00C7':
                Add("S");
                ++mPos;
                break;
            case U'C': CodeC(); break;
            case U'D': CodeD(); break;
            case U'F':
                mPos += At(mPos + 1) == U'F' ? 2 : 1;
                Add("F");
                break;
            case U'G': CodeG(); break;
            case U'H':
                // Kept only at the start or between vowels; a silent H is passed over.
                if ((mPos == 1 || V(mPos - 1)) && V(mPos + 1)) {
                    Add("H");
                    mPos += 2;
                } else {
                    ++mPos;
                }
                break;
            case U'J': CodeJ(); break;
            case U'K':
                mPos += At(mPos + 1) == U'K' ? 2 : 1;
                Add("K");
                break;
            case U'L': CodeL(); break;
            case U'M':
                // "dumb", "thumbed": the B after the M is silent.
                if ((SA(mPos - 1, 3, {U"UMB"}) && (mPos + 1 == mLast || SA(mPos + 2, 2, {U"ER"})))
                    || At(mPos + 1) == U'M')
                    mPos += 2;
                else
                    ++mPos;
                Add("M");
                break;
            case U'N':
                mPos += At(mPos + 1) == U'N' ? 2 : 1;
                Add("N");
                break;
            case U'\u00D1':
                ++mPos;
                Add("N");
                break;
            case U'P':
                if (At(mPos + 1) == U'H') {
                    Add("F");
                    mPos += 2;
                    break;
                }
                // "campbell", "raspberry"
                mPos += SA(mPos + 1, 1, {U"P", U"B"}) ? 2 : 1;
                Add("P");
                break;
            case U'Q':
                mPos += At(mPos + 1) == U'Q' ? 2 : 1;
                Add("K");
                break;
            case U'R':
                // French endings as in "rogier", but not "hochmeier".
                if (mPos == mLast && !mSlavoGermanic && SA(mPos - 2, 2, {U"IE"})
                    && !SA(mPos - 4, 2, {U"ME", U"MA"}))
                    Add("", "R");
                else
                    Add("R");
                mPos += At(mPos + 1) == U'R' ? 2 : 1;
                break;
            case U'S': CodeS(); break;
            case U'T': CodeT(); break;
            case U'V':
                mPos += At(mPos + 1) == U'V' ? 2 : 1;
                Add("F");
                break;
            case U'W': CodeW(); break;
            case U'X':
                // French endings as in "breaux" are silent.
                if (!(mPos == mLast
                      && (SA(mPos - 3, 3, {U"IAU", U"EAU"}) || SA(mPos - 2, 2, {U"AU", U"OU"}))))
                    Add("KS");
                mPos += SA(mPos + 1, 1, {U"C", U"X"}) ? 2 : 1;
                break;
            case U'Z': CodeZ(); break;
            default:
                ++mPos;
                break;
            }
        }
    }

    QString Primary() const { return QString::fromLatin1(mPrimary); }
    QString Secondary() const { return QString::fromLatin1(mSecondary); }

private:
    char32_t At(int position) const
    {
        if (position < 1)
            return 0;
        if (position > int(mWork.size()))
            return U' ';
        return mWork[position - 1];
    }
    bool V(int position) const { return MIsVowel(mWork, position); }
    bool SA(int start, int length, std::initializer_list<std::u32string_view> candidates) const
    {
        return MStringAt(mWork, start, length, candidates);
    }
    bool Contains(std::u32string_view part) const
    {
        return mWork.find(part) != std::u32string::npos;
    }
    void Add(const char* both) { Add(both, both); }
    void Add(const char* primary, const char* secondary)
    {
        mPrimary += primary;
        mSecondary += secondary;
    }

    void CodeC()
    {
        // Germanic "ach" as in "bacher", "macher", but not "bachi" or "bache".
        if (mPos > 2 && !V(mPos - 2) && SA(mPos - 1, 3, {U"ACH"}) && At(mPos + 2) != U'I'
            && (At(mPos + 2) != U'E' || SA(mPos - 2, 6, {U"BACHER", U"MACHER"}))) {
            Add("K");
            mPos += 2;
            return;
        }
        if (mPos == 1 && SA(mPos, 6, {U"CAESAR"})) {
            Add("S");
            mPos += 2;
            return;
        }
        if (SA(mPos, 4, {U"CHIA"})) { // "chianti"
            Add("K");
            mPos += 2;
            return;
        }
        if (SA(mPos, 2, {U"CH"})) {
            // "michael", and a word that begins with it alike.
            if (SA(mPos, 4, {U"CHAE"})) {
                Add("K", "X");
                mPos += 2;
                return;
            }
            if (SA(mPos - 2, 6, {U"ORCHES", U"ARCHIT", U"ORCHID"}) || SA(mPos + 2, 1, {U"T", U"S"})
                || ((SA(mPos - 1, 1, {U"A", U"O", U"U", U"E"}) || mPos == 1)
                    && SA(mPos + 2, 1,
                          {U"L", U"R", U"N", U"M", U"B", U"H", U"F", U"V", U"W", U" "}))) {
                Add("K");
            } else if (mPos > 1) {
                if (SA(1, 2, {U"MC"}))
                    Add("K");
                else
                    Add("X", "K");
            } else {
                Add("X");
            }
            mPos += 2;
            return;
        }
        if (SA(mPos, 2, {U"CZ"}) && !SA(mPos - 2, 4, {U"WICZ"})) { // "czerny"
            Add("S", "X");
            mPos += 2;
            return;
        }
        if (SA(mPos + 1, 3, {U"CIA"})) { // "focaccia"
            Add("X");
            mPos += 3;
            return;
        }
        // A double C, but not the one of "mcclellan".
        if (SA(mPos, 2, {U"CC"}) && !(mPos == 2 && At(1) == U'M')) {
            if (SA(mPos + 2, 1, {U"I", U"E", U"H"}) && !SA(mPos + 2, 2, {U"HU"})) {
                if ((mPos == 2 && At(mPos - 1) == U'A') || SA(mPos - 1, 5, {U"UCCEE", U"UCCES"}))
                    Add("KS"); // "accident", "succeed"
                else
                    Add("X"); // "bacci", "bertucci"
                mPos += 3;
                return;
            }
            Add("K");
            mPos += 2;
            return;
        }
        if (SA(mPos, 2, {U"CK", U"CG", U"CQ"})) {
            Add("K");
            mPos += 2;
            return;
        }
        if (SA(mPos, 2, {U"CI", U"CE", U"CY"})) {
            if (SA(mPos, 3, {U"CIO", U"CIE", U"CIA"}))
                Add("S", "X"); // Italian as in "ciao"
            else
                Add("S");
            mPos += 2;
            return;
        }
        Add("K");
        if (SA(mPos + 1, 2, {U" C", U" Q", U" G"})) // "mac caffrey", "mac gregor"
            mPos += 3;
        else if (SA(mPos + 1, 1, {U"C", U"K", U"Q"}) && !SA(mPos + 1, 2, {U"CE", U"CI"}))
            mPos += 2;
        else
            ++mPos;
    }

    void CodeD()
    {
        if (SA(mPos, 2, {U"DG"})) {
            if (SA(mPos + 2, 1, {U"I", U"E", U"Y"})) { // "edge"
                Add("J");
                mPos += 3;
            } else { // "edgar"
                Add("TK");
                mPos += 2;
            }
            return;
        }
        if (SA(mPos, 2, {U"DT", U"DD"})) {
            Add("T");
            mPos += 2;
            return;
        }
        Add("T");
        ++mPos;
    }

    void CodeG()
    {
        if (At(mPos + 1) == U'H') {
            if (mPos > 1 && !V(mPos - 1)) {
                Add("K");
                mPos += 2;
                return;
            }
            if (mPos == 1) { // "ghislane" against "ghost"
                Add(At(mPos + 2) == U'I' ? "J" : "K");
                mPos += 2;
                return;
            }
            // Silent as in "hugh", "bough", "broughton".
            if ((mPos > 2 && SA(mPos - 2, 1, {U"B", U"H", U"D"}))
                || (mPos > 3 && SA(mPos - 3, 1, {U"B", U"H", U"D"}))
                || (mPos > 4 && SA(mPos - 4, 1, {U"B", U"H"}))) {
                mPos += 2;
                return;
            }
            // "laugh", "cough", "rough", "tough"
            if (mPos > 3 && At(mPos - 1) == U'U' && SA(mPos - 3, 1, {U"C", U"G", U"L", U"R", U"T"}))
                Add("F");
            else if (mPos > 1 && At(mPos - 1) != U'I')
                Add("K");
            mPos += 2;
            return;
        }
        if (At(mPos + 1) == U'N') {
            if (!SA(mPos + 2, 2, {U"EY"}) && !mSlavoGermanic)
                Add("N", "KN");
            else
                Add("KN"); // "cagney"
            mPos += 2;
            return;
        }
        if (SA(mPos + 1, 2, {U"LI"}) && !mSlavoGermanic) { // "tagliaro"
            Add("KL", "L");
            mPos += 2;
            return;
        }
        // -ges-, -gep-, -gel-, -gie- at the start.
        if (mPos == 1
            && (At(mPos + 1) == U'Y'
                || SA(mPos + 1, 2, {U"ES", U"EP", U"EB", U"EL", U"EY", U"IB", U"IL", U"IN", U"IE",
                                    U"EI", U"ER"}))) {
            Add("K", "J");
            mPos += 2;
            return;
        }
        // -ger-, -gy-
        if ((SA(mPos + 1, 2, {U"ER"}) || At(mPos + 1) == U'Y')
            && !SA(1, 6, {U"DANGER", U"RANGER", U"MANGER"}) && !SA(mPos - 1, 1, {U"E", U"I"})
            && !SA(mPos - 1, 3, {U"RGY", U"OGY"})) {
            Add("K", "J");
            mPos += 2;
            return;
        }
        // Italian as in "biaggi".
        if (SA(mPos + 1, 1, {U"E", U"I", U"Y"}) || SA(mPos - 1, 4, {U"AGGI", U"OGGI"})) {
            if (SA(1, 4, {U"VAN ", U"VON "}) || SA(1, 3, {U"SCH"}) || SA(mPos + 1, 2, {U"ET"}))
                Add("K");
            else if (SA(mPos + 1, 4, {U"IER "}))
                Add("J");
            else
                Add("J", "K");
            mPos += 2;
            return;
        }
        mPos += At(mPos + 1) == U'G' ? 2 : 1;
        Add("K");
    }

    void CodeJ()
    {
        if (SA(mPos, 4, {U"JOSE"}) || SA(1, 4, {U"SAN "})) {
            if (SA(1, 4, {U"SAN "}))
                Add("H");
            else
                Add("J", "H");
            ++mPos;
            return;
        }
        if (V(mPos - 1) && !mSlavoGermanic && (At(mPos + 1) == U'A' || At(mPos + 1) == U'O'))
            Add("J", "H"); // Spanish as in "bajador"
        else if (mPos == mLast)
            Add("J", "");
        else if (!SA(mPos + 1, 1, {U"L", U"T", U"K", U"S", U"N", U"M", U"B", U"Z"})
                 && !SA(mPos - 1, 1, {U"S", U"K", U"L"}))
            Add("J");
        mPos += At(mPos + 1) == U'J' ? 2 : 1;
    }

    void CodeL()
    {
        if (At(mPos + 1) == U'L') {
            // Spanish as in "cabrillo", "gallegos": the secondary hears no L.
            if ((mPos == mLast - 2 && SA(mPos - 1, 4, {U"ILLO", U"ILLA", U"ALLE"}))
                || ((SA(mLast - 1, 2, {U"AS", U"OS"}) || SA(mLast, 1, {U"A", U"O"}))
                    && SA(mPos - 1, 4, {U"ALLE"}))) {
                Add("L", "");
                mPos += 2;
                return;
            }
            mPos += 2;
        } else {
            ++mPos;
        }
        Add("L");
    }

    void CodeS()
    {
        if (SA(mPos - 1, 3, {U"ISL", U"YSL"})) { // "island", "carlisle"
            ++mPos;
            return;
        }
        if (mPos == 1 && SA(mPos, 5, {U"SUGAR"})) {
            Add("X", "S");
            ++mPos;
            return;
        }
        if (SA(mPos, 2, {U"SH"})) {
            if (SA(mPos + 1, 4, {U"HEIM", U"HOEK", U"HOLM", U"HOLZ"}))
                Add("S"); // Germanic
            else
                Add("X");
            mPos += 2;
            return;
        }
        if (SA(mPos, 3, {U"SIO", U"SIA"}) || SA(mPos, 4, {U"SIAN"})) { // Italian, Armenian
            if (!mSlavoGermanic)
                Add("S", "X");
            else
                Add("S");
            mPos += 3;
            return;
        }
        // "smith" against "schmidt", "snider" against "schneider"; Slavic -sz-.
        if ((mPos == 1 && SA(mPos + 1, 1, {U"M", U"N", U"L", U"W"})) || SA(mPos + 1, 1, {U"Z"})) {
            Add("S", "X");
            mPos += SA(mPos + 1, 1, {U"Z"}) ? 2 : 1;
            return;
        }
        if (SA(mPos, 2, {U"SC"})) {
            if (At(mPos + 2) == U'H') {
                // Dutch as in "school", "schooner"; "schermerhorn", "schenker".
                if (SA(mPos + 3, 2, {U"OO", U"ER", U"EN", U"UY", U"ED", U"EM"})) {
                    if (SA(mPos + 3, 2, {U"ER", U"EN"}))
                        Add("X", "SK");
                    else
                        Add("SK");
                    mPos += 3;
                    return;
                }
                if (mPos == 1 && !V(4) && At(4) != U'W')
                    Add("X", "S");
                else
                    Add("X");
                mPos += 3;
                return;
            }
            if (SA(mPos + 2, 1, {U"I", U"E", U"Y"})) {
                Add("S");
                mPos += 3;
                return;
            }
            Add("SK");
            mPos += 3;
            return;
        }
        // French endings as in "resnais", "artois".
        if (mPos == mLast && SA(mPos - 2, 2, {U"AI", U"OI"}))
            Add("", "S");
        else
            Add("S");
        mPos += SA(mPos + 1, 1, {U"S", U"Z"}) ? 2 : 1;
    }

    void CodeT()
    {
        if (SA(mPos, 4, {U"TION"})) {
            Add("X");
            mPos += 3;
            return;
        }
        if (SA(mPos, 3, {U"TIA", U"TCH"})) {
            Add("X");
            mPos += 3;
            return;
        }
        if (SA(mPos, 2, {U"TH"}) || SA(mPos, 3, {U"TTH"})) {
            // "thomas", "thames", and Germanic names keep a hard T.
            if (SA(mPos + 2, 2, {U"OM", U"AM"}) || SA(1, 4, {U"VAN ", U"VON "}) || SA(1, 3, {U"SCH"}))
                Add("T");
            else
                Add("0", "T");
            mPos += 2;
            return;
        }
        mPos += SA(mPos + 1, 1, {U"T", U"D"}) ? 2 : 1;
        Add("T");
    }

    void CodeW()
    {
        if (SA(mPos, 2, {U"WR"})) {
            Add("R");
            mPos += 2;
            return;
        }
        // "wasserman" against "vasserman", "womo" against "uomo"; the W is not passed yet.
        if (mPos == 1 && (V(mPos + 1) || SA(mPos, 2, {U"WH"}))) {
            if (V(mPos + 1))
                Add("A", "F");
            else
                Add("A");
        }
        // "arnow" against "arnoff", Polish -owski.
        if ((mPos == mLast && V(mPos - 1))
            || SA(mPos - 1, 5, {U"EWSKI", U"EWSKY", U"OWSKI", U"OWSKY"}) || SA(1, 3, {U"SCH"})) {
            Add("", "F");
            ++mPos;
            return;
        }
        if (SA(mPos, 4, {U"WICZ", U"WITZ"})) { // "filipowicz"
            Add("TS", "FX");
            mPos += 4;
            return;
        }
        ++mPos;
    }

    void CodeZ()
    {
        if (At(mPos + 1) == U'H') { // Chinese pinyin as in "zhao"
            Add("J");
            mPos += 2;
            return;
        }
        if (SA(mPos + 1, 2, {U"ZO", U"ZI", U"ZA"})
            || (mSlavoGermanic && mPos > 1 && At(mPos - 1) != U'T'))
            Add("S", "TS");
        else
            Add("S");
        mPos += At(mPos + 1) == U'Z' ? 2 : 1;
    }

    std::u32string mWork;
    int mLast = 0;
    int mPos = 1;
    bool mSlavoGermanic = false;
    std::string mPrimary;
    std::string mSecondary;
};

} // namespace

void Metaphone(const QString& word, QString& primary, QString& secondary)
{
    if (word.isEmpty()) {
        primary.clear();
        secondary.clear();
        return;
    }
    MetaphoneCoder coder(word);
    coder.Run();
    primary = coder.Primary();
    secondary = coder.Secondary();
}

} // namespace DictionaryCore
