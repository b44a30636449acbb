// The line kinds every solver input file is made of (a value in a fixed-width field, then the
// keyword that names it), written in the C locale with LF line ends. A value the solver cannot
// read stops the write with an error that names the file, the subject and the keyword.
#pragma once

#include "foundation/CLocaleNumbers.h"
#include "platform/BlockWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

// Stops the writing of a solver input file; the message says which file and why.
class CSolverWriteError : public std::exception
{
public:
    explicit CSolverWriteError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& GetMessage() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// "%8d", "%17.9E" and "%8c" as the C library formats them in the C locale, whatever the
// process locale; "%17.9E" of a value that is not finite is never asked for.
QByteArray FormatInt8(int32_t value);
QByteArray FormatReal17(double value);
// "%<width>.9E".
QByteArray FormatReal(double value, int width);
// The 8-bit bytes of a name or path as the solver reads them.
QByteArray ToSolverText(const QString& text);

// What the lines being written belong to (an object's path, an AMG set), for messages. Lines
// of many objects name theirs by a pattern, composed only when a message needs it: %1 is the
// text and %2, where the pattern has it, the number.
struct TSolverSubject
{
    QString text;
    const char* pattern = nullptr;
    int32_t number = 0;

    QString ToString() const;
};

// The device the lines of one solver input file go through: collected in blocks for the file,
// with the subject of the lines being written. Every writer handed the device (the property
// writers receive only it) shares both.
class CSolverOutput final : public QIODevice
{
public:
    // Over the file being saved; with writeThrough every line reaches the target at once (a
    // buffer that is read while it is written).
    explicit CSolverOutput(QIODevice& target, bool writeThrough = false);
    // Hands on what is left unless an exception is leaving the writer (the save then discards the
    // file anyway); a refusal stays in the target's error state, which the save checks.
    ~CSolverOutput() override;

    // Hands every collected byte to the target; throws CSolverWriteError when it refuses them.
    void Finish();

    QIODevice& GetTarget() const { return m_target; }
    bool Append(std::string_view bytes)
    {
        return m_blocks.Append(bytes) && (!m_writeThrough || m_blocks.Flush());
    }
    // Room for a line of at most size bytes, composed in place and ended by Commit.
    char* Reserve(size_t size) { return m_blocks.Reserve(size); }
    bool Commit(size_t used) { return m_blocks.Commit(used) && (!m_writeThrough || m_blocks.Flush()); }
    const TSolverSubject& GetSubject() const { return m_subject; }
    void SetSubject(TSolverSubject subject) { m_subject = std::move(subject); }
    // "%.9E" of a value.
    std::string_view RealText(double value) { return m_numbers.Text(value); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_target;
    fx::CBlockWriter m_blocks;
    bool m_writeThrough;
    int m_exceptionsAtStart;
    TSolverSubject m_subject;
    fx::CDoubleTexts m_numbers{fx::CDoubleTexts::EForm::kScientificUpper, 9};
};

class CSolverLines
{
public:
    // Over a CSolverOutput the lines join it; over any other device they go straight to it,
    // through an output of their own that writers handed GetDevice() share.
    explicit CSolverLines(QIODevice& out);

    // The subject named in this file's messages from now on.
    void SetSubject(const QString& subject) { m_output->SetSubject({subject}); }
    void SetSubject(const char* pattern, const QString& text, int32_t number = 0)
    {
        m_output->SetSubject({text, pattern, number});
    }
    void SetSubject(TSolverSubject subject) { m_output->SetSubject(std::move(subject)); }
    const TSolverSubject& GetSubject() const { return m_output->GetSubject(); }

    // "%8d               %s\n"
    void Int(int32_t value, std::string_view keyword);
    // "%17.9E      %s\n"; a NaN or an infinity is refused.
    void Real(double value, std::string_view keyword);
    // "%8c               %s\n" with T or F.
    void Flag(bool on, std::string_view keyword);
    // "%8d%8d       %s\n"
    void IndexPair(int32_t first, int32_t second, std::string_view label);
    // "%8d%8d%23.9E\n": a link between two numbered nodes and its value.
    void Link(int32_t first, int32_t second, double value, std::string_view what);
    // "%17.9E\n" alone (grid coordinates, output times).
    void RealOnly(double value, std::string_view what);
    // A text line; a text holding CR or LF is refused, since every later line would shift.
    void Text(const QString& text, std::string_view what);
    void Text(std::string_view text);
    // Bytes exactly as given (fixed comment lines, pair lines without keyword).
    void Raw(std::string_view bytes);

    // An error about the current subject ("<subject>: <reason>").
    [[noreturn]] void Fail(const QString& reason) const;
    // The device to hand to other writers of this file.
    QIODevice& GetDevice() const { return *m_output; }

private:
    // Checked at every line: the test in place, the message out of line.
    void CheckFinite(double value, std::string_view keyword) const
    {
        if (!std::isfinite(value)) [[unlikely]]
            FailNotFinite(value, keyword);
    }
    // Fails with the target's reason when it refused the bytes.
    void CheckWritten(bool written) const
    {
        if (!written) [[unlikely]]
            FailWritten();
    }
    [[noreturn]] void FailNotFinite(double value, std::string_view keyword) const;
    [[noreturn]] void FailWritten() const;

    std::unique_ptr<CSolverOutput> m_own;
    CSolverOutput* m_output;
};

// The text form of a keyword for messages.
inline QString KeywordText(std::string_view keyword)
{
    return QString::fromLatin1(keyword.data(), static_cast<qsizetype>(keyword.size()));
}
