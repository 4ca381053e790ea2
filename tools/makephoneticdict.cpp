// Writes the phonetic dictionary of the built-in spelling engine: every word of a word list
// (one a line, UTF-8) under the primary key of the form the engine looks up, that is the
// word without its possessive ending, in lower case. Lines are separated by carriage returns.
//
// Usage: make_phonetic_dict <word list> <output file>

#include "spelling/dictionarycore.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

struct Entry
{
    QString key;
    qsizetype index = 0;
};

bool IsUsable(const QString& word)
{
    // Spaces, slashes and line ends would break the line format.
    return !word.isEmpty() && !word.contains(u' ') && !word.contains(u'/')
        && !word.contains(u'\r') && !word.contains(u'\n');
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_phonetic_dict <word list> <output file>\n");
        return 2;
    }
    const QString listPath = QString::fromLocal8Bit(argv[1]);
    const QString outputPath = QString::fromLocal8Bit(argv[2]);

    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_phonetic_dict: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(list.readAll());

    QMap<QString, QStringList> wordsByKey; // sorted by key, so the output is reproducible
    QHash<QString, Entry> listed;          // lower-case form -> where it is listed
    QString primary;
    QString secondary;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString form = DictionaryCore::StripPossesives(line.toString());
        if (!IsUsable(form))
            continue;
        const QString lower = form.toLower();
        const auto known = listed.constFind(lower);
        if (known != listed.cend()) {
            // Case variants share a key; the lower-case spelling serves every one of them.
            if (form == lower)
                wordsByKey[known->key][known->index] = form;
            continue;
        }
        DictionaryCore::Metaphone(lower, primary, secondary);
        QStringList& words = wordsByKey[primary];
        listed.insert(lower, Entry{primary, words.size()});
        words.append(form);
    }

    // Carriage returns separate the lines; one after the last line would read as an empty
    // line, whose empty key would replace the words that have no code at all ("h", "w").
    QStringList lines;
    for (auto it = wordsByKey.cbegin(); it != wordsByKey.cend(); ++it)
        lines.append(it.key() + u'/' + it.value().join(u' '));
    const QString out = lines.join(u'\r');

    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "make_phonetic_dict: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
