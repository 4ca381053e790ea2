#pragma once

#include <QByteArray>
#include <QString>

// A named pipe that a stand-in program waits on until the test lets it go; it is let go at the
// latest when the object ends, so that no stand-in outlives its test.
class HeldPipe
{
public:
    explicit HeldPipe(const QString& path);
    ~HeldPipe();
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;

    bool Made() const { return mMade; }
    // Opening the write end without waiting succeeds only while someone reads; the reader then
    // reads an empty pipe. False while nobody waits.
    bool LetGo();

private:
    QByteArray mPath;
    bool mMade = false;
};
