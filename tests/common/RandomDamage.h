// Seeded random damage of a file's bytes for the readers' robustness tests: the same damaged
// copies on every run, each with one to four flipped, replaced, inserted or removed bytes.
#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <random>

class CRandomDamage
{
public:
    explicit CRandomDamage(uint32_t seed) : m_random(seed) {}

    // A damaged copy of bytes; the first `keep` bytes stay as they are.
    QByteArray Damage(const QByteArray& bytes, qsizetype keep = 0)
    {
        QByteArray damaged = bytes;
        const int edits = 1 + int(m_random() % 4);
        for (int edit = 0; edit < edits && damaged.size() > keep; ++edit) {
            const qsizetype at = keep + qsizetype(m_random() % uint32_t(damaged.size() - keep));
            switch (m_random() % 4) {
            case 0: damaged[at] = char(damaged[at] ^ (1 << (m_random() % 8))); break;
            case 1: damaged[at] = char(m_random()); break;
            case 2: damaged.insert(at, char(m_random())); break;
            default: damaged.remove(at, 1 + qsizetype(m_random() % 8)); break;
            }
        }
        return damaged;
    }

private:
    std::mt19937 m_random;
};
