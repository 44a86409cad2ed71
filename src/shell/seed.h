#pragma once
// What identifies a session besides the answers: the seed the generator
// started from and, when the variant was assigned, the student and the date
// of the assignment. The About box and the lab report show them, so that any
// run can be reproduced (problab --seed S --variant N, or --student and --date).

#include <QString>
#include <cstdint>

// The seed the generator was last started from with SetSessionSeed.
std::uint32_t SessionSeed();

// Records the seed and seeds the generator with it (SeedRandom).
void SetSessionSeed(std::uint32_t seed);

// The student the variant was assigned to and the date of the assignment
// (YYYY-MM-DD); both empty under a free choice.
QString SessionStudent();
QString SessionDate();
void SetSessionStudent(const QString& student, const QString& isoDate);
// The code of a class list the variant was given by (with SessionStudent,
// the name it is bound to); empty otherwise.
QString SessionCode();
void SetSessionCode(const QString& code);
