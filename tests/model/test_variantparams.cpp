/*
 * Runs files with parameters through every step from a single expression to a class of drawn
 * variants. Small strings go to ExpandParameters and ReadParameters, and the tests look at the
 * value or at the line and wording of the error. Later tests take the urn text or the built-in
 * variants, expand them for known values, and compare the loaded experiment with what LoadVariant,
 * DrawVariant or CheckParameters makes of the same source. Errors are mostly matched by a piece of
 * their Russian wording, so rewording a message in the model means changing it here too.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/classlist.h"
#include "model/experiment.h"
#include "model/relations.h"
#include "model/variantdraw.h"
#include "model/variantfile.h"

namespace {

// A teacher's urn whose counts are parameters, two balls drawn with
// replacement: the first and the second white are independent for every count.
const char kUrn[] = R"(format = problab-variant 1
number = 21
group = urn
param white = 2..4
param black = 2, 3 default 3
text = В урне ${white} ${plural(white, белый, белых, белых)} и ${black} чёрных шара.
  | Наудачу, с возвращением, вынимают два шара.
  | Рассматриваются события:
space = 2 draws {Б "W": ${white}, Ч "B": ${black}}
separator = ""
A = Оба шара белые
A.rule = count(Б) = 2
B = Первый шар белый
B.rule = x1 = Б
C = Второй шар белый
C.rule = x2 = Б
D = Шары разного цвета
D.rule = x1 != x2
E = Оба шара чёрные
E.rule = count(Ч) = 2
F = Хотя бы один шар белый
F.rule = count(Б) >= 1
inclusions = AB AC AF BF CF DF
)";

// The errors replace whatever the caller's vector held. A caller that passes no vector hears
// nothing of a failure, so such callers load the result and assert that it gave an experiment.
std::string Expanded(const std::string& text, const TParamValues& values,
                     std::vector<TVariantError>* errors = nullptr) {
    std::vector<TVariantError> why;
    std::string out;
    ExpandParameters(text, "t.variant", values, false, out, why);
    if (errors) *errors = why;
    return out;
}

// Changes the first occurrence. It throws when there is none, so an edit of kUrn that removes the
// searched piece fails the test instead of leaving it to run on unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("no " + from);
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(VariantParams, EachExpressionGivesItsValue) {
    // With small offsets these values reach all three Russian plural forms. 21 takes the form of 1
    // and 4 the second form, but 21 - 10 = 11 and 4 + 8 = 12 take the third in spite of their last
    // digits, and 4 + 18 = 22 is back to the second.
    const TParamValues v{{"n", 4}, {"m", 21}, {"k", 1}};
    // Operators of equal rank go from left to right: n / 2 * 5 is 2 * 5 = 10. The index of choose
    // counts from zero, so n - 4 = 0 gives the first choice and k + 1 = 2 the third. Semicolons
    // between the choices let a choice hold commas: n - 3 = 1 gives the second one, "1, 2, 3",
    // whole.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"${n}", "4"},
        {"x${n}y${m}", "x4y21"},
        {"${2*n}", "8"},
        {"${ (n + 2) * 3 - 1 }", "17"},
        {"${n - m}", "-17"},
        {"${-n + 1}", "-3"},
        {"${m / 3}", "7"},
        {"${n / 2 * 5}", "10"},
        {"${plural(k, карточка, карточки, карточек)}", "карточка"},
        {"${plural(n, карточка, карточки, карточек)}", "карточки"},
        {"${plural(m, карточка, карточки, карточек)}", "карточка"},
        {"${plural(m - 10, карточка, карточки, карточек)}", "карточек"},  // 11
        {"${plural(n + 8, карточка, карточки, карточек)}", "карточек"},   // 12
        {"${plural(n + 18, карточка, карточки, карточек)}", "карточки"},  // 22
        {"${plural(n + 1, карточка, карточки, карточек)}", "карточек"},   // 5
        {"${plural(m + 90, карточка, карточки, карточек)}", "карточек"},  // 111
        {"${plural(k, card, cards)}", "card"},
        {"${plural(n, card, cards)}", "cards"},
        {"${choose(n - 4, четыре, пять, шесть)}", "четыре"},
        {"${choose(k + 1, четыре, пять, шесть)}", "шесть"},
        {"${choose(n - 3; 1, 2; 1, 2, 3)}", "1, 2, 3"},
        {"${choose(n - 4 ; a, b; c)}", "a, b"},
        {"${list(1, n)}", "1, 2, 3, 4"},
        {"${list(n, n)}", "4"},
        {"no braces $n {n}", "no braces $n {n}"},
    };
    for (const auto& c : cases) {
        std::vector<TVariantError> why;
        EXPECT_EQ(Expanded(c.in, v, &why), c.out) << c.in;
        EXPECT_TRUE(why.empty()) << c.in;
    }
}

TEST(VariantParams, AFaultySubstitutionOrDeclarationIsSaidWithItsLine) {
    const TParamValues v{{"n", 4}};
    // With n = 4 the first division leaves a remainder and the second divides by zero; both get
    // the same message. The index 4 is past the two choices, list(4, 1) runs backwards, and
    // 1000000000 * 10 does not fit in 32 bits.
    const struct {
        const char* in;
        const char* what;
    } bad[] = {
        {"a\nb ${n / 3}", "деление не нацело"},
        {"a\nb ${n / (n - 4)}", "деление не нацело"},
        {"a\nb ${q + 1}", "нет параметра «q»"},
        {"a\nb ${n + }", "не читается"},
        {"a\nb ${n", "без закрывающей"},
        {"a\nb ${plural(n, один)}", "не читается"},
        {"a\nb ${choose(n, a, b)}", "не читается"},
        {"a\nb ${list(n, 1)}", "не читается"},
        {"a\nb ${1000000000 * 10}", "не читается"},
    };
    for (const auto& c : bad) {
        std::vector<TVariantError> why;
        Expanded(c.in, v, &why);
        // One fault must give one error, with no further complaints that follow from it.
        ASSERT_EQ(why.size(), 1u) << c.in;
        // The newline after "a" puts the fault on the second line, so an error that always named
        // the first line would fail.
        EXPECT_EQ(why[0].Line, 2) << c.in;
        EXPECT_NE(why[0].Text().find(c.what), std::string::npos) << c.in << ": " << why[0].Text();
    }
    // What no person writes: brackets nested past any stack, and values
    // that make a file of more than a megabyte.
    std::string wide = "a\nb ";
    // One list of 1 to 999 has 9 + 180 + 2700 = 2889 digits and 998 separators of two characters,
    // 4885 bytes in all. 300 of them make 1465500 bytes, past the limit of 1 MB.
    for (int k = 0; k < 300; ++k) wide += "${list(1, 999)}";
    // The brackets are balanced and n has a value, so the refusal here comes from the size of the
    // expression and not from a slip in it. It must come back as an ordinary error on its line.
    for (const auto& [in, what] :
         {std::pair<std::string, std::string>{
              "a\nb ${" + std::string(100000, '(') + "n" + std::string(100000, ')') + "}",
              "не читается"},
          {wide, "больше 1 МБ"}}) {
        std::vector<TVariantError> why;
        Expanded(in, v, &why);
        ASSERT_EQ(why.size(), 1u) << what;
        EXPECT_EQ(why[0].Line, 2);
        EXPECT_NE(why[0].Text().find(what), std::string::npos) << why[0].Text();
    }
    // A name may not begin with a digit or be the name of a function such as plural, and a missing
    // equals sign is reported as a fault of the name. A range that runs down, one of 5000 values,
    // a repeated value and a word in place of a number are faults of the values. A default outside
    // the values, 7 for 1..3, is named in its message.
    const struct {
        const char* decl;
        const char* what;
    } decls[] = {
        {"param 2n = 1..3", "имя"},
        {"param plural = 1..3", "имя"},
        {"param n 1..3", "имя"},
        {"param n = 3..1", "значения"},
        {"param n = 1..5000", "значения"},
        {"param n = 1, 2, 2", "значения"},
        {"param n = 1, x", "значения"},
        {"param n = 1..3 default 7", "по умолчанию 7"},
        {"param n = 1..3 default x", "значения"},
    };
    for (const auto& c : decls) {
        std::vector<TVariantParam> params;
        std::vector<TVariantError> why;
        EXPECT_FALSE(ReadParameters(std::string("# x\n") + c.decl, "t", params, why)) << c.decl;
        ASSERT_EQ(why.size(), 1u) << c.decl;
        EXPECT_EQ(why[0].Line, 2) << c.decl;
        EXPECT_NE(why[0].Text().find(c.what), std::string::npos) << c.decl << ": " << why[0].Text();
    }
    std::vector<TVariantParam> params;
    std::vector<TVariantError> why;
    EXPECT_FALSE(ReadParameters("param n = 1..3\nparam n = 2, 3\n", "t", params, why));
    ASSERT_EQ(why.size(), 1u);
    EXPECT_EQ(why[0].Text(), "t:2: параметр «n» уже объявлен в строке 1");
    // A file with a fault of its parameters loads no more than any other.
    const TVariantLoad l = LoadVariant(Replaced(kUrn, "${black}}", "${black / 2}}"), "u.variant");
    EXPECT_FALSE(l.Experiment);
    ASSERT_FALSE(l.Errors.empty());
    EXPECT_EQ(l.Errors[0].Line, 9);
}

TEST(VariantParams, AFileReadAsItIsTakesItsDefaultsAndKeepsItsText) {
    const TVariantLoad l = LoadVariant(kUrn, "urn.variant");
    ASSERT_TRUE(l.Experiment) << l.Errors[0].Text();
    // These are the defaults: white declares none and takes its first value, 2, while black says
    // default 3.
    const TVariantLoad plain = LoadVariant(Expanded(kUrn, {{"white", 2}, {"black", 3}}), "p");
    ASSERT_TRUE(plain.Experiment);
    // Source and Hash belong to the text with its expressions still in it; the answers and the
    // displayed text belong to the expanded one.
    EXPECT_EQ(l.Experiment->Source, kUrn);
    EXPECT_EQ(l.Experiment->Hash, DefinitionHash(kUrn));
    EXPECT_EQ(l.Experiment->AnswersHash, plain.Experiment->AnswersHash);
    EXPECT_EQ(l.Experiment->Text, plain.Experiment->Text);
    // 2 white and 3 black balls make 5, and two draws with replacement give 5 * 5 = 25 outcomes.
    EXPECT_EQ(l.Experiment->Outcomes.Total, 25u);
    EXPECT_NE(l.Experiment->Text.find("В урне 2 белых и 3 чёрных шара."), std::string::npos);
    // An error after the declarations is said on its own line of the file.
    const TVariantLoad bad =
        LoadVariant(Replaced(kUrn, "A.rule = count(Б) = 2", "A.rule = x3 = Б"), "urn.variant");
    ASSERT_FALSE(bad.Errors.empty());
    // Two draws have x1 and x2 but no x3. The expected 12 counts the param lines above the rule,
    // so the number must be that of the file the teacher edits.
    EXPECT_EQ(bad.Errors[0].Line, 12);
}

TEST(VariantParams, ADrawIsAPlainDefinitionWithTheLettersPermuted) {
    std::set<std::string> drawn;
    std::set<std::string> letters;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const auto d = DrawVariant(kUrn, 21, seed);
        ASSERT_TRUE(d) << seed;
        // The seed alone must bring back the same definition, since a student's variant is drawn
        // again from it.
        const auto again = DrawVariant(kUrn, 21, seed);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Definition, d->Definition);
        EXPECT_EQ(d->Definition.find("${"), std::string::npos);
        EXPECT_EQ(d->Definition.find("param"), std::string::npos);
        ASSERT_EQ(d->Values.size(), 2u);
        EXPECT_EQ(d->Parameters, ParametersText(d->Values, d->Letters));
        // Without the letters the text holds just the values, so this set counts combinations and
        // the next one counts orders.
        drawn.insert(ParametersText(d->Values, ""));
        letters.insert(d->Letters);
        // Event k of the file is the drawn variant's letters[k], with every
        // probability and relation its own.
        const TVariantLoad same = LoadVariant(Expanded(kUrn, d->Values), "same");
        ASSERT_TRUE(same.Experiment);
        const TExperiment& a = *same.Experiment;
        const TExperiment& b = *d->Experiment;
        EXPECT_EQ(b.Source, d->Definition);
        for (int x = 0; x < 6; ++x) {
            // If Letters is CABDEF, event A of the file is event C of the draw, B is A and C is B.
            // For x = y the pair is an event with itself.
            const char bx = d->Letters[std::size_t(x)];
            EXPECT_EQ(b.EventRu[std::size_t(bx - 'A')], a.EventRu[std::size_t(x)]);
            for (int y = 0; y < 6; ++y)
                EXPECT_EQ(ExactProb(b, bx, d->Letters[std::size_t(y)]),
                          ExactProb(a, char('A' + x), char('A' + y)));
        }
        // The order the inclusion task draws from is the file's, renamed.
        std::string renamed = a.Inclusions;
        // With Letters CABDEF, "AB AC" becomes "CA CB". Spaces are left as they are.
        for (char& c : renamed)
            if (c >= 'A' && c <= 'F') c = d->Letters[std::size_t(c - 'A')];
        EXPECT_EQ(b.Inclusions, renamed);
    }
    // Every value is drawn, and the letters vary.
    EXPECT_EQ(drawn.size(), 6u);
    // There are 6! = 720 orders, so 60 draws that gave no more than 30 different ones would show a
    // poor permutation.
    EXPECT_GT(letters.size(), 30u);
    // Another variant's number with the same seed draws another stream.
    int differ = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
        differ +=
            DrawVariant(kUrn, 21, seed)->Definition != DrawVariant(kUrn, 22, seed)->Definition;
    // Two streams may by chance agree in both values and order, so not all 20 pairs are required
    // to differ.
    EXPECT_GT(differ, 15);
}

TEST(VariantParams, TheCheckNamesTheCombinationThatDoesNotPose) {
    // Three white of two drawn for white = 2: impossible.
    const std::string text =
        Replaced(Replaced(kUrn, "A.rule = count(Б) = 2", "A.rule = count(Б) = ${5 - white}"),
                 "param white = 2..4", "param white = 2..4 default 3");
    const TParamCheck c = CheckParameters(text, "urn.variant");
    EXPECT_EQ(c.Combinations, 6u);
    // Both combinations with white = 2 are impossible; the one named has the earlier value of
    // black.
    EXPECT_EQ(c.Failing, "white=2; black=2");
    std::string said;
    for (const TVariantError& e : c.Errors) said += e.Text() + "\n";
    EXPECT_NE(said.find("urn.variant:12: событие A невозможно"), std::string::npos) << said;
    const TParamCheck ok = CheckParameters(kUrn, "urn.variant");
    EXPECT_EQ(ok.Checked, 6u);
    EXPECT_TRUE(ok.Failing.empty());
    EXPECT_TRUE(ok.Errors.empty());
    // With a limit of 4 the check stops early but still reports all 6 combinations, so a caller
    // can tell a partial check from a full one by comparing the two counts.
    const TParamCheck bounded = CheckParameters(kUrn, "urn.variant", 4);
    EXPECT_EQ(bounded.Checked, 4u);
    EXPECT_EQ(bounded.Combinations, 6u);
}

TEST(VariantParams, EveryBuiltinPosesForEveryCombinationAndAGroupSharesEachDraw) {
    int varied = 0;
    for (int v = 1; v <= VariantCount(); ++v) {
        const std::string& source = BuiltinSource(v);
        const TParamCheck c = CheckParameters(source, "builtin");
        EXPECT_TRUE(c.Failing.empty())
            << v << ": " << c.Failing << " " << (c.Errors.empty() ? "" : c.Errors[0].Text());
        // Fails for a built-in with more combinations than the default limit, which would
        // otherwise pass with some of them untried.
        EXPECT_EQ(c.Checked, c.Combinations) << v;
        EXPECT_LE(BuiltinVariant(v).Outcomes.Items.size(), kMaxOutcomes);
        varied += c.Combinations > 1;
    }
    // Keeps the loops here from passing emptily if the built-ins lost their parameters.
    EXPECT_GE(varied, 15);
    // The variants of a group that declare the same parameters share the
    // answers of each combination, as their defaults do.
    for (const std::vector<int>& group : BuiltinGroups()) {
        // The key is the text of names and values, so variants that declare other parameters fall
        // under other keys and are not compared.
        std::map<std::string, std::set<std::string>> answers;  // values -> hashes
        std::map<std::string, int> declaring;
        for (int v : group) {
            std::vector<TVariantParam> params;
            std::vector<TVariantError> why;
            ASSERT_TRUE(ReadParameters(BuiltinSource(v), "b", params, why));
            if (params.empty()) continue;
            // One position per parameter, turned like the wheels of a counter to visit each
            // combination once.
            std::vector<std::size_t> at(params.size(), 0);
            while (true) {
                TParamValues values;
                for (std::size_t k = 0; k < params.size(); ++k)
                    values.emplace_back(params[k].Name, params[k].Values[at[k]]);
                const TVariantLoad l = LoadVariant(Expanded(BuiltinSource(v), values), "b");
                ASSERT_TRUE(l.Experiment) << v;
                answers[ParametersText(values, "")].insert(l.Experiment->AnswersHash);
                // The last parameter moves fastest. With 3 and 2 values, positions {0, 1} become
                // {1, 0}: the last wheel is full and returns to 0, and the one before it moves on.
                // From {2, 1} both return to 0 and k is decremented once more below zero, which
                // for an unsigned type wraps to the largest value and ends the walk.
                std::size_t k = params.size();
                while (k-- > 0 && ++at[k] == params[k].Values.size()) at[k] = 0;
                if (k == std::size_t(-1)) break;
            }
        }
        for (const auto& [values, hashes] : answers)
            EXPECT_EQ(hashes.size(), 1u) << "group of " << group[0] << ": " << values;
    }
}

TEST(VariantParams, TheBuiltinsReadEveryDrawnValueInBothLanguages) {
    // The texts read as written for each value: the agreement of the nouns
    // with the numbers.
    const struct {
        int variant;
        TParamValues values;
        const char* ru;
        const char* en;
    } cases[] = {
        {1, {{"n", 5}}, "подбрасывают 5 раз.", "tossed 5 times."},
        {1, {{"n", 4}}, "подбрасывают 4 раза.", "tossed 4 times."},
        {2, {{"n", 6}}, "выбирают шесть деталей.", "Six parts are drawn"},
        {3, {{"n", 5}}, "подходят пять пешеходов.", "Five pedestrians"},
        {4, {{"s", 15}}, "очков равна 15", "sum to 15"},
        {8, {{"m", 6}}, "по 6 чисел 1, 2, 3, 4, 5, 6.", "the 6 numbers 1, 2, 3, 4, 5, 6."},
        {8, {{"m", 5}}, "по 5 чисел 1, 2, 3, 4, 5.", "the 5 numbers"},
        {9,
         {{"m", 6}},
         "маршрутов №1, №2, №11, №22, №33, №44.",
         "routes No. 1, No. 2, No. 11, No. 22, No. 33, No. 44."},
        {10, {{"w", 3}}, "3*n белых и 4*n черных", "3n white and 4n black"},
        {12, {{"w", 3}}, "из 21 человека девятеро имеют", "team of 21 athletes nine hold"},
        {12, {{"w", 4}}, "из 27 человек двенадцать имеют", "of 27 athletes twelve hold"},
        {13, {{"m", 7}}, "цифры 1, 2, 3, 4, 5, 6, 7.", "digits 1, 2, 3, 4, 5, 6, 7."},
        {14, {{"m", 6}}, "только от 1 до 6.", "only 1 to 6."},
        {17,
         {{"a", 4}, {"c", 1}},
         "пятизвездочные (10%), четырехзвездочные (40%), трехзвездочные (50%)",
         "five-star (10%), four-star (40%) and three-star (50%)"},
        {18,
         {{"a", 4}, {"c", 3}},
         "24 секунды, красный - 18 секунд и желтый - 18 секунд.",
         "green lasts 24 seconds, red 18 seconds"},
        {18,
         {{"a", 2}, {"c", 1}},
         "12 секунд, красный - 42 секунды и желтый - 6 секунд.",
         "red 42 seconds"},
    };
    for (const auto& c : cases) {
        const TVariantLoad l = LoadVariant(Expanded(BuiltinSource(c.variant), c.values), "b");
        ASSERT_TRUE(l.Experiment) << c.variant;
        // A failure prints the whole text, so the wrong ending can be seen in its sentence.
        EXPECT_NE(l.Experiment->Text.find(c.ru), std::string::npos) << c.variant << "\n"
                                                                    << l.Experiment->Text;
        EXPECT_NE(l.Experiment->TextEn.find(c.en), std::string::npos) << c.variant << "\n"
                                                                      << l.Experiment->TextEn;
    }
    // a and c are tenths, for green and yellow, and red has the rest: 10 - 2 - 3 = 5 tenths, or
    // 1/2.
    const TVariantLoad lock = LoadVariant(Expanded(BuiltinSource(18), {{"a", 2}, {"c", 3}}), "b");
    ASSERT_TRUE(lock.Experiment);
    EXPECT_EQ(lock.Experiment->Outcomes.LegendRu,
              "З — зелёный (вероятность 0,2), К — красный (0,5), Ж — жёлтый (0,3)");
    EXPECT_EQ(ExactProb(*lock.Experiment, 'A'), (TExact{1, 8}));  // all three red: (1/2)^3
}

TEST(VariantParams, AClassOfOneTableGetsThirtyAnswerKeys) {
    // One file without parameters: only the letters tell the students
    // apart, and 30 draws of 720 orders would repeat one about every other
    // class, which a seed drawn again undoes.
    std::vector<TClassMember> members;
    for (int i = 0; i < 30; ++i) members.push_back({"Студент " + std::to_string(i), "101", {}});
    const std::string urn = PlainDefinition(kUrn);
    std::vector<TAssigned> a = AssignClass(members, "2027-01-05", {{21}});
    // The callback supplies the definition of the variant asked for; with one variant in the
    // assignment it must be asked for 21 only.
    VaryAssignment(a, [&](int v) {
        EXPECT_EQ(v, 21);
        return urn;
    });
    std::set<std::string> keys;
    std::set<std::uint32_t> seeds;
    for (const TAssigned& s : a) {
        // A code opens with the name and group joined as here, and gives back the seed it was made
        // with.
        const auto c = OpenCode(s.Code, s.Name + ", 101");
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->Varied);
        EXPECT_EQ(c->Seed, s.Seed);
        // What the assignment recorded must be what the seed gives when the variant is drawn anew.
        const auto d = DrawVariant(urn, 21, s.Seed);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Parameters, s.Parameters);
        keys.insert(d->Experiment->AnswersHash);
        seeds.insert(s.Seed);
    }
    // 30 students make 30 * 29 / 2 = 435 pairs, so chance alone would give about 435 / 720 = 0.6
    // repeats a class. Different seeds are not enough, since two seeds can give the same order, so
    // the answers themselves are compared.
    EXPECT_EQ(keys.size(), 30u);
    EXPECT_EQ(seeds.size(), 30u);
}
