#pragma once
#include <QString>
#include <stdexcept>

// An error as the program reports it: a number and a description, and the
// component that raised it. A database error's number is the negated SQLite
// result code.
class AppError : public std::runtime_error {
public:
    AppError(int number, QString description, QString source = QStringLiteral("ZentaroFundlore"))
        : std::runtime_error(description.toStdString()),
          number_(number), description_(std::move(description)), source_(std::move(source))
    {
    }
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// Well-known error numbers.
namespace ErrorNumber {
constexpr int ObjectUnloaded = 364;   // a window unloaded itself while loading
constexpr int PathAccess = 75;        // a file or folder could not be reached
constexpr int ConnectionClosed = 3704;// a statement on a closed connection
}
