#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>

// An error of the program's own logic that no handler caught. It carries the stack of
// where it was thrown, for the internal-error box.
class RuntimeException : public std::exception
{
public:
    enum class Kind { NilObject, StackOverflow, OutOfBounds, OutOfMemory, Other };

    explicit RuntimeException(const QString& message = QString(), Kind kind = Kind::Other);
    // An exception of the given kind with the stack given (used for errors that did not
    // come with one).
    RuntimeException(Kind kind, const QStringList& stack);

    Kind GetKind() const { return mKind; }
    QString Message() const { return mMessage; }
    // The call stack at the throw, innermost first.
    const QStringList& Stack() const { return mStack; }
    const char* what() const noexcept override { return mWhat.constData(); }

    // The current call stack, innermost first, without the frames of this function and
    // the `skip` frames above it.
    static QStringList CaptureStack(int skip);

private:
    Kind mKind;
    QString mMessage;
    QStringList mStack;
    QByteArray mWhat;
};

// A null object was used where one was needed.
class NilObjectException : public RuntimeException
{
public:
    explicit NilObjectException(const QString& message = QString())
        : RuntimeException(message, Kind::NilObject) {}
};

// An index lay outside what it indexes.
class OutOfBoundsException : public RuntimeException
{
public:
    explicit OutOfBoundsException(const QString& message = QString())
        : RuntimeException(message, Kind::OutOfBounds) {}
};
