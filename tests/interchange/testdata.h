#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Quiz;

// The fixture file of the test data folder.
QByteArray ReadTestData(const QString& name);
// Fails with a line-by-line diff (CR, LF and TAB shown) when the bytes differ from the golden file.
void ExpectGolden(const QByteArray& actual, const QString& goldenName);
// The texts of the quiz's choice options, in order.
QStringList OptionTexts(const Quiz& quiz, int questionIndex);
