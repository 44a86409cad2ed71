#include "shell/workcheck.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

#include "model/experiment.h"
#include "model/labshape.h"
#include "model/simulation.h"
#include "shell/session.h"
#include "stagekit/simrun.h"

namespace {

// A whole number in [low, high], compared before any conversion.
bool IsWhole(const QJsonValue& v, double low, double high) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && d >= low && d <= high;
}

bool IsEvent(const QString& letters, qsizetype count) {
    if (letters.size() != count) return false;
    for (QChar c : letters)
        if (c < QChar('A') || c > QChar('F')) return false;
    return true;
}

// The curves of the frequency chart: each point a count the run could have
// given, and the last curve one of this work's, since entering the stage
// draws one.
bool CurvesPossible(const QJsonObject& view, int variant) {
    const QJsonValue curves = view.value(QStringLiteral("curves"));
    if (!curves.isArray()) return false;
    const QJsonArray list = curves.toArray();
    if (list.size() > kMostCurves) return false;
    for (const QJsonValue& cv : list) {
        const QJsonObject c = cv.toObject();
        const QString event = c.value(QStringLiteral("event")).toString();
        const QJsonValue of = c.value(QStringLiteral("variant"));
        if (!IsEvent(event, 1) || !IsWhole(of, 0, VariantCount() - 1)) return false;
        const TExperiment& e = BuiltinVariant(of.toInt() + 1);
        for (const QJsonValue& pv : c.value(QStringLiteral("points")).toArray()) {
            const QJsonArray p = pv.toArray();
            if (p.size() != 3 || !IsWhole(p[1], 1, kMaxSampleSize) ||
                !IsWhole(p[2], 0, p[1].toDouble()))
                return false;
            if (!FrequencyCountPlausible(e, char(event[0].unicode()), std::int64_t(p[1].toDouble()),
                                         std::int64_t(p[2].toDouble())))
                return false;
        }
    }
    return list.isEmpty() ||
           list.last().toObject().value(QStringLiteral("variant")).toDouble() == variant - 1;
}

// The last run of a relation's observation stage: its pair's counts as the
// work's experiment could give them.
bool RunPossible(const QJsonObject& view, int variant) {
    if (!view.contains(QStringLiteral("last"))) return true;
    const QJsonObject last = view.value(QStringLiteral("last")).toObject();
    const QString pair = last.value(QStringLiteral("pair")).toString();
    if (!IsEvent(pair, 2)) return false;
    const TExperiment& e = BuiltinVariant(variant);
    for (const QJsonValue& rv : last.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray r = rv.toArray();
        if (r.size() != 5 || !IsWhole(r[1], 1, kMaxSampleSize)) return false;
        const double n = r[1].toDouble();
        for (int i = 2; i < 5; ++i)
            if (!IsWhole(r[i], 0, n)) return false;
        const PairCounts counts{std::int64_t(r[2].toDouble()), std::int64_t(r[3].toDouble()),
                                std::int64_t(r[4].toDouble())};
        if (!PairCountsPlausible(e, char(pair[0].unicode()), char(pair[1].unicode()),
                                 std::int64_t(n), counts))
            return false;
    }
    return true;
}

}  // namespace

QString Version1Problem(const TSavedWork& saved) {
    const TLabWork& w = saved.Work;
    // A work of the first version is on a built-in variant.
    if (w.Variant < 1 || w.Variant > VariantCount()) return QStringLiteral("variant");
    // The stages are passed in order: the first one not passed is the
    // furthest the work got, and no stage after it was shown.
    int reached = 0;
    while (reached < kStageCount && w.Stages[std::size_t(reached)].Passed) ++reached;
    for (int i = 0; i < kStageCount; ++i) {
        const TStageRecord& st = w.Stages[std::size_t(i)];
        if (i > reached && (st.Passed || st.Posed)) return QStringLiteral("frames");
        // A judging stage is passed on the task it posed.
        if (Judges(i) && st.Passed && !st.Posed) return QStringLiteral("frames");
    }
    for (int i = 0; i < kStageCount; ++i) {
        const TStageRecord& st = w.Stages[std::size_t(i)];
        // A stage not reached keeps what it showed for an earlier work: its
        // view is not put back.
        if (!st.Posed && !st.Passed) continue;
        const QJsonObject& view = saved.Views[std::size_t(i)];
        switch (KindOf(i)) {
            case StageKind::Frequency:
                if (!CurvesPossible(view, w.Variant)) return QStringLiteral("frames");
                break;
            case StageKind::InclusionRun:
            case StageKind::IncompatibilityRun:
            case StageKind::IndependenceRun:
                if (!RunPossible(view, w.Variant)) return QStringLiteral("frames");
                break;
            default:
                break;
        }
    }
    return {};
}
