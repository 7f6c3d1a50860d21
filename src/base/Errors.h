#pragma once
#include <QString>
#include <stdexcept>

// An error as the program reports it: a number and a description, and the
// component that raised it. A database error's number is the negated SQLite
// result code.
class AppError : public std::runtime_error {
public:
    AppError(int number, QString description, QString source = QStringLiteral("ZentaroFundlore"))
        : std::runtime_error(description.toStdString()), number_(number), description_(std::move(description)),
          source_(std::move(source))
    {}
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    // The file the error is about when it is not the database file (a backup being
    // restored); empty otherwise.
    const QString& file() const { return file_; }
    AppError& about(QString file)
    {
        file_ = std::move(file);
        return *this;
    }

private:
    int number_;
    QString description_;
    QString source_;
    QString file_;
};

// A stored amount the program cannot count: a text beyond the range of its amounts, or
// amounts that add up beyond it. Nothing went wrong in the program: the description is the
// message the user reads, naming the entry (row) and what to do, and no error log line is
// written. The number is the overflow's, so a caller that takes an overflow as a refusal
// takes this one too.
class UncountableAmount : public AppError {
public:
    UncountableAmount(QString message, qint64 row, QString amount, bool sum)
        : AppError(6, std::move(message)), row_(row), amount_(std::move(amount)), sum_(sum)
    {}
    // The entry named, by its TransNum: the one beyond the range, or the largest of those
    // that add up beyond it; its amount text as stored.
    qint64 row() const { return row_; }
    const QString& amount() const { return amount_; }
    bool sum() const { return sum_; }

private:
    qint64 row_;
    QString amount_;
    bool sum_;
};

// A step that would ask the database file something after an earlier step of the same press
// failed and was reported (Database::askNoMore): it ends there, and the error guard ends it
// without a report of its own.
struct StepAfterFailure {};

// Well-known error numbers.
namespace ErrorNumber {
constexpr int ObjectUnloaded = 364;     // a window unloaded itself while loading
constexpr int PathAccess = 75;          // a file or folder could not be reached
constexpr int ConnectionClosed = 3704;  // a statement on a closed connection
}  // namespace ErrorNumber
