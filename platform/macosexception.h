#pragma once

#include <QString>

#include <stdexcept>

// A failing file-system call: the call's name and its Mac result code.
class MacOSException : public std::runtime_error
{
public:
    MacOSException(const QString& functionName, int errorCode);

    int ErrorCode() const { return pOSError; }
    QString FunctionName() const { return pFunctionName; }

private:
    int pOSError;
    QString pFunctionName;
};
