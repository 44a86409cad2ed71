/*
 * Keeps what identifies a session in variables of this unit; setting a student clears the code, so
 * SetSessionCode has to come after SetSessionStudent, and an empty name drops the date.
 */
#include "shell/seed.h"

#include "model/random.h"

namespace {

std::uint32_t seed = 0;
QString student;
QString date;
QString code;

}  // namespace

std::uint32_t SessionSeed() {
    return seed;
}

void SetSessionSeed(std::uint32_t s) {
    seed = s;
    SeedRandom(s);
}

QString SessionStudent() {
    return student;
}

QString SessionDate() {
    return date;
}

void SetSessionStudent(const QString& s, const QString& isoDate) {
    student = s;
    date = s.isEmpty() ? QString() : isoDate;
    code.clear();
}

QString SessionCode() {
    return code;
}

void SetSessionCode(const QString& c) {
    code = c;
}
