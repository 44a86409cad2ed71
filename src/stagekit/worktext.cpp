/*
 * Turns tasks, verdicts and journal entries into the lines of text a student reads: statements,
 * verdicts on typed answers, hints and worked solutions. EntryLines is the widest entry point: it
 * takes one journal entry, finds the experiment as it stood for that entry and picks the wording
 * by entry kind, verdict kind and stage. Worked solutions come from SolutionLines, which builds
 * them from the experiment's list of outcomes, or falls back on the short answers of
 * TaskAnswerLines. The functions keep no state between calls; the result depends on the arguments,
 * the interface language and the installed translations. Statements are read as three-character
 * records "XY|", so the code steps through them by three.
 */
#include "stagekit/worktext.h"

#include <QCoreApplication>

#include "model/countingrule.h"
#include "model/outcomes.h"
#include "platform/language.h"
#include "stagekit/fractiontext.h"

namespace {

// The texts keep the contexts of the stages that first said them, so that
// one translation serves the stage, the tree and the report.
QString translate(const char* context, const char* text) {
    // The pair of context and text is the key of the translation. Changing either at a call drops
    // its existing translation, and the Russian source text is then shown instead.
    return QCoreApplication::translate(context, text);
}

// The index is not checked here, so a caller must know that it lies inside the string.
QChar Letter(const std::string& s, std::size_t i) {
    return QChar(s[i]);
}

}  // namespace

// The label's plus sign becomes the union sign, so "A+B" is shown as "A∪B". A label without a plus
// comes back unchanged.
QString UnionLabel(const std::string& label) {
    return QString::fromLatin1(label.c_str()).replace(QChar('+'), QStringLiteral("∪"));
}

namespace {

// Takes the length from the string itself, so the text need not end at its first null character.
QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

// The default branch gives the independence wording for whatever kind is neither inclusion nor
// incompatibility. Letters are put in one after the other, which works because a single letter
// cannot form a new place marker.
QString StatementText(StageKind kind, QChar x, QChar y) {
    switch (kind) {
        case StageKind::Inclusion:
            return translate("TInclusionDialog", "%1 влечет %2").arg(x).arg(y);
        case StageKind::Incompatibility:
            return translate("TIncompatibleDialog", "%1 несовместно с %2").arg(x).arg(y);
        default:
            return translate("TIndependenceDialog", "%1 не зависит от %2").arg(x).arg(y);
    }
}

// The wording asserts that the relation holds and does not test it, so the caller must have asked
// Relation first, as TaskAnswerLines does. For independence the value shown is the joint
// probability, which equals the product just because the events are independent.
QString ReasonText(StageKind kind, const TExperiment& e, QChar x, QChar y) {
    switch (kind) {
        case StageKind::Inclusion:
            return translate("TInclusionDialog", "%1 влечет %2, так как P(%1%2) = P(%1)")
                .arg(x)
                .arg(y);
        case StageKind::Incompatibility:
            return translate("TIncompatibleDialog", "%1 и %2 несовместны: P(%1%2) = 0")
                .arg(x)
                .arg(y);
        default:
            return translate("TIndependenceDialog",
                             "%1 и %2 независимы: P(%1%2) = P(%1)·P(%2) = %3")
                .arg(x)
                .arg(y)
                .arg(ProbabilityText(ExactProb(e, x.unicode(), y.unicode())));
    }
}

// Text of spaces, tabs and carriage returns alone counts as blank, and so does an empty string,
// for which the loop does not run. A blank answer is shown as an empty field rather than as a gap
// in the sentence.
QString AnswerVerdict(const QString& object, const QString& typed, bool right) {
    bool blank = true;
    for (QChar c : typed) blank = blank && (c == ' ' || c == '\t' || c == '\r');
    const QString shown = blank ? translate("TInputDialog", "поле пусто") : typed;
    // Both strings go into one arg call, which fills the places in a single pass. With chained
    // calls a student's typed "%1" or "%2" could be taken for a place marker and overwritten.
    return right ? translate("TInputDialog", "%1: %2 — правильный ответ").arg(object, shown)
                 : translate("TInputDialog", "%1: %2 — неправильный ответ").arg(object, shown);
}

// Wraps the overload that also takes a language flag and returns UTF-8. An interface language
// other than "en" gets the Russian form, the same rule as in OutcomeLegend.
QString OutcomeText(const TOutcomes& space, std::size_t index) {
    return FromUtf8(OutcomeText(space, index, UiLanguage() == QLatin1String("en")));
}

QString OutcomeLegend(const TOutcomes& space) {
    return FromUtf8(UiLanguage() == QLatin1String("en") ? space.LegendEn : space.LegendRu);
}

namespace {

// Three places share this limit: how many outcomes OutcomeList prints, when HowCount may stay
// silent because the list is complete, and how long a sum HowProbability writes out. They must
// agree, or a shortened list could be left without an explanation.
constexpr int kOutcomesListed = 12;

// An outcome inside a line that wraps: its own spaces ("А 1 1 Б") do not
// break, so that a wrapped line never splits an outcome.
QString WholeOutcome(const TOutcomes& space, std::size_t index) {
    return OutcomeText(space, index).replace(QChar(' '), QChar::Nbsp);
}

// A set with letters in Any is named as a union, "A∪B", and its All part is then left out of the
// name. Otherwise the letters of All stand side by side, "AB", for the joint event. The callers
// here fill one of the two.
QString EventName(const TEventSet& set) {
    if (!set.Any.empty()) {
        QStringList letters;
        for (char c : set.Any) letters << QString(QChar(c));
        return letters.join(QStringLiteral("∪"));
    }
    return QString::fromLatin1(set.All.c_str());
}

// "{ГГГР, ГГРГ, …}": up to a dozen outcomes, then how many there are.
QString OutcomeList(const TOutcomes& space, const TEventSet& set) {
    QStringList shown;
    int n = 0;
    // The counter goes up for each outcome that belongs, also past the limit, while adding to the
    // list stops at twelve. With 15 matching outcomes the text shows 12, an ellipsis and the total
    // of 15. Belongs must stay first in the condition, or outcomes outside the set would be
    // counted too.
    for (std::size_t i = 0; i < space.Items.size(); ++i)
        if (Belongs(space.Items[i], set) && ++n <= kOutcomesListed) shown << WholeOutcome(space, i);
    if (n == 0) return QStringLiteral("∅");
    QString list = QStringLiteral("{%1%2}").arg(shown.join(QStringLiteral(", ")),
                                                n > kOutcomesListed ? QStringLiteral(", …") : "");
    if (n > kOutcomesListed)
        list += translate("Solution", " — всего %1 %2")
                    .arg(n)
                    .arg(Plural(n, translate("Solution", "исход"), translate("Solution", "исхода"),
                                translate("Solution", "исходов")));
    return list;
}

// A denominator of 1 is dropped, so 0/1 reads "0" and 1/1 reads "1". Nothing is reduced here: 2/2
// would read "2/2", so callers pass reduced values where they want the short form.
QString Fraction(const TExact& f) {
    return f.Den == 1 ? QString::number(f.Num) : QStringLiteral("%1/%2").arg(f.Num).arg(f.Den);
}

bool English() {
    return UiLanguage() == QLatin1String("en");
}

// Replaces each decimal digit by the character at that index in `forms`, so `forms` must hold ten
// characters in the order 0 to 9, each one UTF-16 unit long. With the subscript row, 12 becomes
// "₁₂".
QString Digits(std::uint64_t n, const char16_t* forms) {
    QString s;
    for (QChar c : QString::number(n)) s += QChar(forms[c.unicode() - '0']);
    return s;
}

// a^k as it is written: nothing for k = 0, a alone for k = 1.
QString PowerText(std::uint64_t a, int k) {
    if (k == 0) return {};
    if (k == 1) return QString::number(a);
    return QString::number(a) + Digits(std::uint64_t(k), u"⁰¹²³⁴⁵⁶⁷⁸⁹");
}

// The binomial coefficient as the student's own textbook writes it: C with
// n below and k above in Russian, C(n,k) in English.
QString BinomialText(int n, int k) {
    if (English()) return QStringLiteral("C(%1,%2)").arg(n).arg(k);
    return QStringLiteral("C") + Digits(std::uint64_t(n), u"₀₁₂₃₄₅₆₇₈₉") +
           Digits(std::uint64_t(k), u"⁰¹²³⁴⁵⁶⁷⁸⁹");
}

// Writes one product of a count. With N = 2, K = 1, A = 1, B = 7 and factors 5 and 5 it gives
// "C₂¹·1·7·5·5" in Russian. When N is 0 there is no binomial part and the plain factors stand
// alone.
QString TermText(const TCountTerm& t) {
    QStringList factors;
    if (t.N > 0) {
        factors << BinomialText(t.N, t.K);
        // A power with exponent 0 is left out here, because PowerText returns an empty string for
        // it and the join would then put two dots in a row.
        if (t.K > 0) factors << PowerText(t.A, t.K);
        if (t.N - t.K > 0) factors << PowerText(t.B, t.N - t.K);
    }
    for (std::uint64_t f : t.Factors) factors << QString::number(f);
    return factors.join(QStringLiteral("·"));
}

QString FactorsText(const std::vector<std::uint64_t>& factors) {
    QStringList shown;
    for (std::uint64_t f : factors) shown << QString::number(f);
    return shown.join(QStringLiteral("·"));
}

// "|E| = C₂¹·1·7·5·5 = 350": how the event's outcomes are counted, where a
// rule counts them; where none does and they are too many to list, that
// they were counted one by one. Empty where the list above says it all.
QString HowCount(const TOutcomes& space, const TEventSet& set, const QString& name) {
    const TCountRule rule = EventCountRule(space, set);
    if (!rule.Found) {
        const std::uint64_t n = WeightOf(space, set);
        // Up to twelve, OutcomeList has already shown the outcomes in full, so there is nothing to
        // add. HowProbability asks for this line just in spaces of equally likely outcomes, where
        // the weight is printed as the size of the event.
        if (n <= std::uint64_t(kOutcomesListed)) return {};
        return translate("Solution", "|%1| = %2: сосчитано перебором всех исходов")
            .arg(name)
            .arg(n);
    }
    QStringList terms, values;
    for (const TCountTerm& t : rule.Terms) {
        terms << TermText(t);
        values << QString::number(t.Value());
    }
    QString sum = terms.join(QStringLiteral(" + "));
    // With several terms their values are put between the formula and the total, for example "… +
    // … = 10 + 5" before "= 15". With a single term that step would repeat the total.
    if (rule.Terms.size() > 1) sum += QStringLiteral(" = ") + values.join(QStringLiteral(" + "));
    // Here the terms count the outcomes outside the event, and the line subtracts them from the
    // whole space. With 216 outcomes and one term 5·5·5 it reads 216 − 5·5·5 = 91.
    if (rule.Complement)
        return translate("Solution", "|%1| = |Ω| − |не %1| = %2 − %3 = %4")
            .arg(name)
            .arg(rule.Whole)
            .arg(sum)
            .arg(rule.Count);
    return QStringLiteral("|%1| = %2 = %3").arg(name, sum).arg(rule.Count);
}

// "Без учёта порядка: P(A) = C₂²·C₂⁰ / C₄² = 1/6": an urn's event counted
// by the balls of each colour drawn, as sets of balls.
QString HowUrn(const TOutcomes& space, const TEventSet& set, const QString& name) {
    const TUrnRule rule = UrnCountRule(space, set);
    // An empty string tells HowProbability to add no line, so spaces without an urn rule pass
    // through here unharmed.
    if (!rule.Found) return {};
    QStringList terms;
    for (const TUrnTerm& t : rule.Terms)
        terms << BinomialText(t.A, t.K) + QStringLiteral("·") + BinomialText(t.B, t.L);
    const QString raw = QStringLiteral("%1/%2").arg(rule.Ways).arg(rule.All);
    // The fraction as counted is kept, and the reduced one is added where it differs: 3/6 is shown
    // as "3/6 = 1/2", while 1/6 stands once.
    const QString reduced = Fraction(Reduced(rule.Ways, rule.All));
    return translate("Solution", "Без учёта порядка: P(%1) = %2 / %3 = %4")
        .arg(name, terms.join(QStringLiteral(" + ")), BinomialText(rule.N, rule.M),
             raw == reduced ? raw : raw + QStringLiteral(" = ") + reduced);
}

// "|Ω| = 6·6·6 = 216": the positions' choices multiplied; an urn's balls
// counted apart, and a space of outcomes not equally likely said to be one.
QString HowSpace(const TOutcomes& space) {
    // The product is written out from two factors on, as in "6·6·6 = 216". With fewer, the count
    // stands alone, since "6 = 6" would say nothing.
    const TSpaceRule rule = SpaceCountRule(space);
    const QString count =
        rule.Factors.size() > 1
            ? QStringLiteral("%1 = %2").arg(FactorsText(rule.Factors)).arg(rule.Count)
            : QString::number(rule.Count);
    // This test comes before the one for equal likelihood, so a space that meets both conditions
    // gets the explanation about telling the balls apart, not the general remark.
    if (rule.BallsApart)
        return translate("Solution",
                         "|Ω| = %1 способов вынуть шары, если различать и шары одного цвета")
            .arg(count);
    if (!space.EquallyLikely)
        return translate("Solution", "|Ω| = %1; исходы не равновероятны").arg(count);
    return QStringLiteral("|Ω| = %1").arg(count);
}

// "P(B) = |B| / |Ω| = 5/16: B = {…}", and under it how |B| is counted; in a
// weighted space the sum written out, each outcome's probability in its
// place, while the outcomes are few enough to list.
QStringList HowProbability(const TOutcomes& space, const TEventSet& set) {
    // The first line is the same in both kinds of space: the value, then the list of outcomes. The
    // value keeps the unreduced fraction in front, so 4/8 appears as "4/8 = 1/2" and its numerator
    // and denominator can be matched with the counts.
    const QString name = EventName(set);
    const std::uint64_t w = WeightOf(space, set);
    const TExact p = Reduced(w, space.Total);
    const QString raw = QStringLiteral("%1/%2").arg(w).arg(space.Total);
    const QString value = raw == Fraction(p) ? raw : raw + QStringLiteral(" = ") + Fraction(p);
    if (space.EquallyLikely) {
        QStringList lines{translate("Solution", "P(%1) = |%1| / |Ω| = %2: %1 = %3")
                              .arg(name, value, OutcomeList(space, set))};
        const QString count = HowCount(space, set, name);
        if (!count.isEmpty()) lines << count;
        return lines;
    }
    // The terms keep the common denominator space.Total and are not reduced, so that the
    // numerators can be added by eye: weights 1 and 4 out of 6 give "1/6 + 4/6", followed by
    // "5/6".
    QStringList terms;
    for (const TOutcome& o : space.Items)
        if (Belongs(o, set)) terms << QStringLiteral("%1/%2").arg(o.Weight).arg(space.Total);
    QStringList lines;
    // A sum of one term would repeat the value, and an event without outcomes has no sum at all.
    // Above twelve terms the line would grow too long, so in these cases the value follows
    // directly.
    if (terms.size() >= 2 && terms.size() <= kOutcomesListed)
        lines << translate("Solution", "P(%1) = сумма вероятностей исходов %1 = %2 = %3: %1 = %4")
                     .arg(name, terms.join(QStringLiteral(" + ")), value, OutcomeList(space, set));
    else
        lines << translate("Solution", "P(%1) = сумма вероятностей исходов %1 = %2: %1 = %3")
                     .arg(name, value, OutcomeList(space, set));
    // The count without order is tried in the weighted branch alone; equally likely spaces have
    // returned above with their own count.
    const QString urn = HowUrn(space, set, name);
    if (!urn.isEmpty()) lines << urn;
    return lines;
}

// P(X ∪ Y) from P(X) and P(Y): their sum where the events are incompatible,
// less the joint probability where they are not.
QString HowUnion(const TOutcomes& space, char x, char y) {
    const TExact px = ExactOf(space, std::string(1, x)), py = ExactOf(space, std::string(1, y));
    const TExact pxy = ExactOf(space, std::string{x, y});
    // The union is worked out from the outcomes themselves, not from the three other fractions.
    // With 1/2, 1/3 and a joint probability of 1/6 the line ends in 2/3.
    const TExact pu = ProbabilityOf(space, {{}, std::string{x, y}});
    const QChar X(x), Y(y);
    // Exact fractions make this comparison with zero reliable. The arg call with several strings
    // fills the lowest markers still left, so the two letters must be put in before the fractions.
    if (pxy.Num == 0)
        return translate("Solution", "%1 и %2 несовместны: P(%1∪%2) = P(%1) + P(%2) = %3 + %4 = %5")
            .arg(X)
            .arg(Y)
            .arg(Fraction(px), Fraction(py), Fraction(pu));
    return translate("Solution",
                     "%1 и %2 совместны: P(%1∪%2) = P(%1) + P(%2) − P(%1%2) = %3 + %4 − %5 = %6")
        .arg(X)
        .arg(Y)
        .arg(Fraction(px), Fraction(py), Fraction(pxy), Fraction(pu));
}

// One outcome of `a` that is not in `b` (a witness that A does not imply B),
// or one in both (that they are compatible).
QString FirstOutcome(const TOutcomes& space, const TEventSet& in, char notIn) {
    // Takes the first match in the order of space.Items, so the same task gives the same example.
    // Passing 0 for `notIn` switches the second condition off. Without a match the result is
    // empty, which is why StatementSolution asks just after Relation has said that the statement
    // is false.
    for (std::size_t i = 0; i < space.Items.size(); ++i) {
        const TOutcome& o = space.Items[i];
        if (Belongs(o, in) && (notIn == 0 || !Occurs(o, notIn))) return WholeOutcome(space, i);
    }
    return {};
}

// The verdict comes from `e` and the example outcome from `space`, so both must describe the same
// experiment; otherwise a false statement could be printed with no outcome to prove it.
QString StatementSolution(StageKind kind, const TExperiment& e, const TOutcomes& space, char x,
                          char y) {
    const QChar X(x), Y(y);
    const bool holds = Relation(kind, e, x, y);
    const QString statement = StatementText(kind, X, Y);
    switch (kind) {
        case StageKind::Inclusion:
            return holds ? translate("Solution", "%1 — верно: каждый исход %2 входит в %3")
                               .arg(statement, QString(X), QString(Y))
                         : translate("Solution", "%1 — неверно: исход %2 входит в %3, но не в %4")
                               .arg(statement, FirstOutcome(space, {std::string(1, x), {}}, y),
                                    QString(X), QString(Y));
        case StageKind::Incompatibility:
            return holds ? translate("Solution", "%1 — верно: общих исходов нет").arg(statement)
                         : translate("Solution", "%1 — неверно: общий исход %2")
                               .arg(statement, FirstOutcome(space, {std::string{x, y}, {}}, 0));
        default: {
            // The product is reduced before it is printed, so that it can be compared with P(XY):
            // 1/2 times 2/3 multiplies to 2/6 and is shown as 1/3.
            const TExact ex = ExactOf(space, std::string(1, x));
            const TExact ey = ExactOf(space, std::string(1, y));
            const QString pxy = Fraction(ExactOf(space, std::string{x, y}));
            const QString px = Fraction(ex), py = Fraction(ey);
            // The product worked out to its value, to set beside P(XY).
            const QString product = Fraction(Reduced(ex.Num * ey.Num, ex.Den * ey.Den));
            return holds ? translate("Solution",
                                     "%1 — верно: P(%2%3) = %4 и P(%2)·P(%3) = %5·%6 = %7")
                               .arg(statement, QString(X), QString(Y), pxy, px, py, product)
                         : translate("Solution",
                                     "%1 — неверно: P(%2%3) = %4, а P(%2)·P(%3) = %5·%6 = %7")
                               .arg(statement, QString(X), QString(Y), pxy, px, py, product);
        }
    }
}

}  // namespace

// The letters must occur together: "A" gives P(A) and "AB" gives P(AB). The second part of the
// set, used for unions, stays empty.
TExact ExactOf(const TOutcomes& space, const std::string& all) {
    return ProbabilityOf(space, {all, {}});
}

// Solves the task with the work's present experiment, and checks that one is chosen before
// following the pointer. EntryLines uses the other overload, because an entry may belong to an
// experiment whose events were named differently.
QStringList SolutionLines(const TLabWork& work, StageKind kind, const TTask& task) {
    if (!work.Chosen()) return {};
    return SolutionLines(work, *work.ExperimentPtr(), kind, task);
}

QStringList SolutionLines(const TLabWork& work, const TExperiment& e, StageKind kind,
                          const TTask& task) {
    QStringList lines;
    // The fallback works from probabilities and relations and does not touch e.Outcomes, so a work
    // with Table set still gets its answers, though without a derivation.
    if (!work.Chosen() || work.Table) return TaskAnswerLines(kind, e, task);
    const TOutcomes& space = e.Outcomes;
    if (kind == StageKind::Probability) {
        // A letter outside A to F gives an empty result, without even the legend.
        if (task.Event < 'A' || task.Event > 'F') return lines;
        lines << HowProbability(space, {std::string(1, task.Event), {}});
        lines << HowSpace(space);
    } else {
        // The length must match exactly. It keeps the two letters read at each step inside the
        // string and leaves a damaged task without lines.
        if (task.Statements.size() != kStatementsText) return lines;
        for (std::size_t k = 0; k < kStatementsText; k += 3)
            lines << StatementSolution(kind, e, space, task.Statements[k], task.Statements[k + 1]);
        // Question is the index of the statement asked about, and a negative value means that none
        // was: Question 2 reads characters 6 and 7. Independence is left out because its statement
        // lines already show the probabilities and their product.
        if (task.Question >= 0 && kind != StageKind::Independence) {
            const char x = task.Statements[3 * std::size_t(task.Question)];
            const char y = task.Statements[3 * std::size_t(task.Question) + 1];
            lines << HowProbability(space, {std::string(1, x), {}});
            lines << HowProbability(space, {std::string(1, y), {}});
            // The union belongs to the incompatibility question. For inclusion the two single
            // probabilities are the whole derivation.
            if (kind == StageKind::Incompatibility) {
                lines << HowProbability(space, {{}, std::string{x, y}});
                lines << HowUnion(space, x, y);
            }
            lines << HowSpace(space);
        }
    }
    lines << translate("Solution", "Исходы: %1").arg(OutcomeLegend(space));
    return lines;
}

// Gives the bare answers: for a probability task its value, for a relation the statements that are
// true, with their reason. If no statement holds, the list is empty.
QStringList TaskAnswerLines(StageKind kind, const TExperiment& e, const TTask& task) {
    QStringList lines;
    if (kind == StageKind::Probability) {
        if (task.Event == 0) return lines;
        lines << translate("TCalcProbDialg", "Ответ на прежнее задание: %1")
                     .arg(QStringLiteral("P(%1) = %2")
                              .arg(QChar(task.Event))
                              .arg(ProbabilityText(ExactProb(e, task.Event))));
        return lines;
    }
    // Requires a whole record of three characters, so an incomplete tail is skipped and an empty
    // string gives no lines.
    for (std::size_t k = 0; k + 2 < task.Statements.size(); k += 3) {
        const char x = task.Statements[k], y = task.Statements[k + 1];
        if (Relation(kind, e, x, y))
            lines << translate("TRelationStage", "Ответ на прежнее задание: %1")
                         .arg(ReasonText(kind, e, QChar(x), QChar(y)));
    }
    return lines;
}

// Returns an empty string when there is no hint, and EntryLines relies on that to leave the
// verdict line as it is. The switch has no default, so a compiler can warn when a new hint is
// added without a text.
QString HintText(const TWrongValue& hint) {
    switch (hint.Hint) {
        case THint::Complement:
            return translate("Solution", "Это вероятность противоположного события");
        case THint::OtherEvent:
            // Asked, not asserted: the value may agree with another event's
            // by chance, and saying so would give that event's answer away.
            return translate("Solution", "Совпадает с P(%1): то ли событие вы считаете?")
                .arg(QChar(hint.Other));
        case THint::Product:
            // The wording with letters needs both of them. A zero in either selects the general
            // wording with X and Y.
            if (hint.X && hint.Y)
                return translate("Solution",
                                 "Это P(%1)·P(%2), а события зависимы: P(%1%2) считают по исходам")
                    .arg(QChar(hint.X))
                    .arg(QChar(hint.Y));
            return translate("Solution",
                             "Это P(X)·P(Y), а события зависимы: P(XY) считают по исходам");
        case THint::Sum:
            return translate("Solution",
                             "Это P(X) + P(Y), а события совместны: так считают объединение "
                             "только несовместных событий");
        case THint::Intersection:
            return translate("Solution", "Это вероятность пересечения, а не объединения");
        case THint::Count:
            return translate(
                "Solution", "Это число исходов, а не вероятность: его делят на число всех исходов");
        case THint::Negative:
            return translate("Solution", "Вероятность не бывает меньше 0");
        case THint::AboveOne:
            return translate("Solution", "Вероятность не бывает больше 1");
        case THint::EqualOutcomes:
            return translate("Solution",
                             "Так выходит, если считать исходы равновероятными, а они не "
                             "равновероятны: складывают вероятности исходов события");
        case THint::AtLeast:
            return translate("Solution",
                             "Так выходит для «не меньше», а в событии сказано «ровно»");
        case THint::WithReplacement:
            return translate("Solution",
                             "Так выходит при выборе с возвращением, а здесь выбирают без "
                             "возвращения");
        case THint::WithoutReplacement:
            return translate("Solution",
                             "Так выходит при выборе без возвращения, а здесь выбирают с "
                             "возвращением");
        case THint::OneOutcomeOff:
            return translate("Solution",
                             "На один исход больше или меньше, чем в событии: пересчитайте его "
                             "исходы");
        case THint::OutcomesCounted:
            return translate("Solution",
                             "Это число исходов события, а не вероятность: складывают "
                             "вероятности его исходов");
        case THint::None:
            break;
    }
    return {};
}

// EntryLines has its own longer sentence for a close answer, naming the probability and the typed
// text. Advice changed here has to be changed there as well, and in the translations of both.
QString CloseText() {
    return translate("Solution", "Близко, но не точно: введите точное значение, например дробью");
}

// Joins the statements with semicolons, so an inclusion task starting "AB|CD|" begins with "A
// влечет B; C влечет D".
QString NewTaskLine(StageKind kind, const TTask& task) {
    if (kind == StageKind::Probability)
        return translate("TCalcProbDialg", "Новое задание: вероятность события %1")
            .arg(QChar(task.Event));
    QStringList posed;
    for (std::size_t k = 0; k + 2 < task.Statements.size(); k += 3)
        posed << StatementText(kind, Letter(task.Statements, k), Letter(task.Statements, k + 1));
    return translate("TRelationStage", "Новое задание: %1").arg(posed.join(QStringLiteral("; ")));
}

QStringList EntryLines(const TLabWork& work, const TJournalEntry& entry) {
    QStringList lines;
    if (!work.Chosen()) return lines;
    // The events as they were named when the entry was made.
    const TExperimentPtr at = ExperimentAt(work, entry);
    const TExperiment& named = *at;
    // KindOf is asked just for a valid stage. Entries without one are treated as probability,
    // which matters little for a note, whose text does not depend on the kind.
    const StageKind kind = IsStage(entry.Stage) ? KindOf(entry.Stage) : StageKind::Probability;
    switch (entry.Kind) {
        case TEntryKind::Check: {
            const TTask& task = entry.Task;
            const TVerdict& v = entry.Verdict;
            // An index outside the stored texts yields an empty string, which AnswerVerdict then
            // shows as an empty field.
            const auto typed = [&](int i) {
                return i >= 0 && i < int(entry.Texts.size()) ? FromUtf8(entry.Texts[std::size_t(i)])
                                                             : QString();
            };
            const auto withHint = [&](int row, const QString& line) {
                const QString hint = HintText(WrongValueHint(work, entry, row));
                return hint.isEmpty() ? line : line + QStringLiteral(". ") + hint;
            };
            // A close answer is dealt with before the stages part, as it has one wording for them
            // all. What v.Index counts depends on the stage: statements for independence, rows of
            // the question for the two other relations. The first typed text belongs to a
            // probability task.
            if (v.Kind == TVerdictKind::Close) {
                QString object = QStringLiteral("P(%1)").arg(QChar(task.Event));
                if (kind == StageKind::Independence &&
                    3 * std::size_t(v.Index) + 1 < task.Statements.size())
                    object = QStringLiteral("P(%1%2)")
                                 .arg(Letter(task.Statements, 3 * std::size_t(v.Index)))
                                 .arg(Letter(task.Statements, 3 * std::size_t(v.Index) + 1));
                else if (kind != StageKind::Probability && task.Question >= 0 &&
                         task.Statements.size() == kStatementsText) {
                    const std::size_t q = 3 * std::size_t(task.Question);
                    const std::vector<TQuestionRow> rows =
                        QuestionRows(kind, named, task.Statements[q], task.Statements[q + 1]);
                    // A negative index turns into a huge number through the cast, so this one
                    // comparison rejects both ends of the range.
                    if (std::size_t(v.Index) < rows.size())
                        object = QStringLiteral("P(%1)").arg(
                            UnionLabel(rows[std::size_t(v.Index)].Label));
                }
                lines << translate("Solution",
                                   "%1: %2 — близко, но не точно: введите точное значение, "
                                   "например дробью")
                             .arg(object, typed(v.Index));
                break;
            }
            if (kind == StageKind::Probability) {
                const QString line = AnswerVerdict(QStringLiteral("P(%1)").arg(QChar(task.Event)),
                                                   typed(0), v.IsRight());
                lines << (v.IsRight() ? line : withHint(0, line));
                break;
            }
            // Under these later rules a wrong check reports how much is wrong without giving the
            // statements away: two wrong boxes give "2 из 6". Works under the tolerant rules, and
            // right answers, go on to the code below.
            if (work.Rules > kRulesTolerant && !v.IsRight()) {
                // How many boxes are wrong, and which values, naming no
                // statement and no right value.
                const std::vector<int> ticks =
                    WrongTicks(kind, named, task.Statements, entry.Ticks);
                if (!ticks.empty())
                    lines << translate("TRelationStage", "Неверно отмечено утверждений: %1 из 6")
                                 .arg(ticks.size());
                // Independence has its typed probabilities beside the boxes, so wrong values are
                // listed together with wrong ticks. In the other relation stages the question
                // follows right ticks, so values are listed just when the verdict is about one.
                if (v.Kind == TVerdictKind::WrongValue || kind == StageKind::Independence) {
                    // The row number serves twice: it finds the typed text, and it finds the
                    // statement or the row of the question that the text answered.
                    for (int r : WrongValueRows(work, entry)) {
                        QString object;
                        if (kind == StageKind::Independence)
                            object = QStringLiteral("P(%1%2)")
                                         .arg(Letter(task.Statements, 3 * std::size_t(r)))
                                         .arg(Letter(task.Statements, 3 * std::size_t(r) + 1));
                        else if (task.Question >= 0) {
                            const std::size_t q = 3 * std::size_t(task.Question);
                            const std::vector<TQuestionRow> rows = QuestionRows(
                                kind, named, task.Statements[q], task.Statements[q + 1]);
                            if (std::size_t(r) < rows.size())
                                object = QStringLiteral("P(%1)").arg(
                                    UnionLabel(rows[std::size_t(r)].Label));
                        }
                        lines << withHint(r, AnswerVerdict(object, typed(r), false));
                    }
                }
                break;
            }
            // Here the first wrong statement is named outright, unlike in the branch above.
            if (v.Kind == TVerdictKind::WrongTick) {
                const std::size_t k = 3 * std::size_t(v.Index);
                const QString statement = k + 1 < task.Statements.size()
                                              ? StatementText(kind, Letter(task.Statements, k),
                                                              Letter(task.Statements, k + 1))
                                              : QString();
                // The tick tells which way the student erred: a '1' means a false statement was
                // marked, anything else that a true one was missed. A missing tick character
                // counts as not ticked.
                const bool ticked = std::size_t(v.Index) < entry.Ticks.size() &&
                                    entry.Ticks[std::size_t(v.Index)] == '1';
                lines << (ticked
                              ? translate("TRelationStage", "Отмечено неверное утверждение: %1")
                              : translate("TRelationStage", "Не отмечено верное утверждение: %1"))
                             .arg(statement);
            } else if (v.Kind == TVerdictKind::WrongValue) {
                QString object;
                if (kind == StageKind::Independence) {
                    const std::size_t k = 3 * std::size_t(v.Index);
                    if (k + 1 < task.Statements.size())
                        object = QStringLiteral("P(%1%2)")
                                     .arg(Letter(task.Statements, k))
                                     .arg(Letter(task.Statements, k + 1));
                } else if (task.Question >= 0 && task.Statements.size() == kStatementsText) {
                    const std::size_t q = 3 * std::size_t(task.Question);
                    const std::vector<TQuestionRow> rows =
                        QuestionRows(kind, named, task.Statements[q], task.Statements[q + 1]);
                    if (std::size_t(v.Index) < rows.size())
                        object = QStringLiteral("P(%1)").arg(
                            UnionLabel(rows[std::size_t(v.Index)].Label));
                }
                lines << withHint(v.Index, AnswerVerdict(object, typed(v.Index), false));
            } else {
                // Whatever verdict is left at this point is printed as right, so a new kind of
                // verdict needs its own branch above.
                lines << (kind == StageKind::Independence
                              ? translate("TIndependenceDialog", "Правильный ответ")
                              : translate("TRelationStage", "Правильный ответ"));
            }
            break;
        }
        // The old task is solved before the new one is announced, and with the experiment
        // belonging to this entry instead of the work's present one. Notices about new letters or
        // new numbers stand in between, so the student reads them before the new task that uses
        // them.
        case TEntryKind::Renewal: {
            lines << translate("Solution", "Попытки кончились. Решение прежнего задания:");
            lines << SolutionLines(work, named, kind, entry.Previous);
            if (!entry.Task.Letters.empty())
                lines << translate("Solution",
                                   "События названы новыми буквами: условие над этапами "
                                   "показывает, какое событие теперь какой буквой");
            if (!entry.Definition.empty())
                lines << translate("Solution",
                                   "Для нового задания числа и буквы событий выбраны заново: "
                                   "условие над этапами показывает их");
            lines << NewTaskLine(kind, entry.Task);
            break;
        }
        case TEntryKind::Run:
            // Just a run that stopped short and is not marked quiet gets a line: 3 rows out of 5
            // planned read "3 из 5". A completed run leaves the result empty.
            if (!entry.Quiet && int(entry.Rows.size()) < entry.Planned)
                lines << (kind == StageKind::Frequency
                              ? translate("TGraphFreqDialog",
                                          "Запуск остановлен: готово строк %1 из %2")
                              : translate("TInlcusionsSimDialog",
                                          "Запуск остановлен: готово строк %1 из %2"))
                             .arg(entry.Rows.size())
                             .arg(entry.Planned);
            break;
        case TEntryKind::Note:
            // The note is given as stored, without a translation, so it does not follow a later
            // change of language.
            lines << FromUtf8(entry.Text);
            break;
        default:
            break;
    }
    return lines;
}
