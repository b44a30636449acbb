// The name format of a generated part ("pin-y%d-x%d"), split once into its literal pieces so
// that the 10^4 names of a large build are assembled rather than each parsed again by printf.
// Each %d takes the next number and %% is a percent sign; any other conversion stays as written,
// and a %d without a number is left as it is.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

class CNameFormat
{
public:
    explicit CNameFormat(const QString& format);

    QString Format(std::initializer_list<int32_t> numbers) const;
    // The number of %d conversions.
    int32_t GetNumberCount() const { return static_cast<int32_t>(m_pieces.size()) - 1; }

private:
    std::vector<QString> m_pieces; // the text before each number, then the text after the last
};
