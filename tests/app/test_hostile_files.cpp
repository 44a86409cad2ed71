// Files no one should trust, through the teacher's commands of the real
// program: every writing command given a device, a pipe, a dangling link, a
// folder or the saved work itself as its output refuses it and leaves it as
// it was; every reading command given a flate bomb, a pipe, a device, a
// 10 GB sparse file, an encrypted, a cut or a doubled report, or a picture
// named .pdf says why, with its status, and ends (under a memory limit where
// the build allows one). Device nodes are made in the test's own folder.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "app/csv.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/pdfrecord.h"
#include "shell/session.h"
#include "support/guitest.h"
#include "support/programrun.h"
#include "support/testfiles.h"

namespace {

using programrun::Program;

using testfiles::Name;
constexpr auto WriteFile = testfiles::Put;
constexpr auto ReadFile = testfiles::Get;

// ---- a PDF put together by hand, so that each hostile one differs from an
// honest one in one thing only ----

// A stream object: its dictionary's entries beyond /Length, and its bytes.
QByteArray Stream(const QByteArray& entries, const QByteArray& data) {
    return "<< /Type /EmbeddedFile " + entries + " /Length " + QByteArray::number(data.size()) +
           " >>\nstream\n" + data + "\nendstream";
}

// Objects 1.. in order, with the cross-reference table and the trailer.
QByteArray Pdf(const std::vector<QByteArray>& objects, const QByteArray& trailer = {}) {
    QByteArray out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out +=
        "xref\n0 " + QByteArray::number(qulonglong(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype at : offsets)
        out += QByteArray::number(qlonglong(at)).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qulonglong(objects.size() + 1)) +
           " /Root 1 0 R " + trailer + " >>\nstartxref\n" + QByteArray::number(qlonglong(xref)) +
           "\n%%EOF\n";
    return out;
}

// A one-page document whose embedded files are the given (name, stream
// dictionary entries, stream bytes), in that order in its name tree.
struct Attachment {
    QByteArray key;
    QByteArray entries;
    QByteArray data;
};
QByteArray ReportWith(const std::vector<Attachment>& files, const QByteArray& trailer = {}) {
    std::vector<QByteArray> objects(3);
    QByteArray names;
    for (const Attachment& a : files) {
        const auto entry = objects.size() + 1;
        names += "(" + a.key + ") " + QByteArray::number(qulonglong(entry)) + " 0 R ";
        objects.push_back("<< /Type /Filespec /F (" + a.key + ") /UF (" + a.key + ") /EF << /F " +
                          QByteArray::number(qulonglong(entry + 1)) + " 0 R >> >>");
        objects.push_back(Stream(a.entries, a.data));
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles << /Names [" + names +
                 "] >> >> >>";
    objects[1] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>";
    return Pdf(objects, trailer);
}

// zlib's stream of `head`, then `zeros` zero bytes, made a megabyte at a time.
QByteArray DeflatedZeros(qint64 zeros, const QByteArray& head = {}) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
    QByteArray started(head.size() + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(head.constData()));
    z.avail_in = uInt(head.size());
    z.next_out = reinterpret_cast<Bytef*>(started.data());
    z.avail_out = uInt(started.size());
    EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
    EXPECT_EQ(z.avail_in, 0u);
    const QByteArray chunk(1 << 20, '\0');
    QByteArray out = started.left(started.size() - qsizetype(z.avail_out));
    QByteArray buffer(1 << 16, '\0');
    for (qint64 left = zeros; left >= 0;) {
        const qint64 now = std::min<qint64>(left, chunk.size());
        left -= now;
        const bool last = left == 0;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
        z.avail_in = uInt(now);
        int result = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
        if (last) break;
    }
    deflateEnd(&z);
    return out;
}

// A PDF whose catalogue sits in an object stream that unpacks to a
// gigabyte, found through a cross-reference stream: qpdf would unpack it
// whole to look the catalogue up. `xref` and `objstm` are the names as
// written (plain, or with #xx escapes).
QByteArray ObjectStreamBomb(const QByteArray& xref, const QByteArray& objstm);

QByteArray Deflated(const QByteArray& bytes) {
    // qCompress puts the length before zlib's stream.
    return qCompress(bytes, 9).mid(4);
}

QByteArray ObjectStreamBomb(const QByteArray& xref, const QByteArray& objstm) {
    const QByteArray head = "1 0 ", catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    // The catalogue, then a gigabyte of zeros, behind two layers of flate.
    const QByteArray data = Deflated(DeflatedZeros(1LL << 30, head + catalog));
    QByteArray out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    const auto pages = out.size();
    out += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    const auto stream = out.size();
    out += "3 0 obj\n<< /Type " + objstm + " /N 1 /First " + QByteArray::number(head.size()) +
           " /Filter [/FlateDecode /FlateDecode] /Length " + QByteArray::number(data.size()) +
           " >>\nstream\n" + data + "\nendstream\nendobj\n";
    const auto table = out.size();
    // Entries of 1 + 4 + 2 bytes: free 0, object 1 in stream 3, objects 2..4 in the file.
    QByteArray entries;
    const auto entry = [&](int type, qint64 field, int second) {
        entries += char(type);
        for (int shift = 24; shift >= 0; shift -= 8) entries += char((field >> shift) & 0xff);
        entries += char((second >> 8) & 0xff);
        entries += char(second & 0xff);
    };
    entry(0, 0, 65535);
    entry(2, 3, 0);
    entry(1, pages, 0);
    entry(1, stream, 0);
    entry(1, table, 0);
    out += "4 0 obj\n<< /Type " + xref + " /Size 5 /W [1 4 2] /Root 1 0 R /Length " +
           QByteArray::number(entries.size()) + " >>\nstream\n" + entries +
           "\nendstream\nendobj\nstartxref\n" + QByteArray::number(qlonglong(table)) + "\n%%EOF\n";
    return out;
}

// ---- the program ----

struct Result {
    bool finished = false;
    int code = -1;
    QString out, err;
};

class HostileFiles : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath("data");
        session = QDir(data).filePath("ProbLab/problab/session.json");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(session).absolutePath()));
        // An honest work begun: verified from its session file and from a
        // report made of it.
        MainForm->StartVariant(4);
        record = SessionBytes(MainForm->SessionState());
        ASSERT_TRUE(WriteFile(session, record));
        ASSERT_TRUE(WriteFile(dir.filePath("honest.json"), record));
        list = dir.filePath("class.csv");
        ASSERT_TRUE(WriteFile(list, "name,group\nИванов И. И.,101\nПетрова А. А.,101\n"));
    }

    Result Run(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data);
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("PROBLAB_LANG", "ru");
        p.setProcessEnvironment(env);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // Bounded memory: a reader that took what a file offers would fail
        // to allocate long before it had it.
        p.setChildProcessModifier([] {
            const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        });
#endif
        p.start(Program(), args);
        Result r;
        if (!p.waitForStarted(30000)) return r;
        r.finished = p.waitForFinished(60000);
        if (!r.finished) {
            p.kill();
            p.waitForFinished(10000);
        }
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + SIGABRT;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The device a test may make: a copy of /dev/null's node in the test's
    // folder; nothing when this user may not make device nodes.
    std::optional<QString> MakeDevice(const QString& name, unsigned minor = 3) const {
        const QString path = dir.filePath(name);
        if (::mknod(Name(path).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
            return std::nullopt;
        return path;
    }
    QString MakeFifo(const QString& name) const {
        const QString path = dir.filePath(name);
        EXPECT_EQ(::mkfifo(Name(path).constData(), 0600), 0);
        return path;
    }

    QTemporaryDir dir;
    QString data, session, list;
    QByteArray record;
};

// What a name is before a command, to see that the command left it so.
struct Trace {
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t rdev = 0;
    QByteArray link;   // a link's target
    QByteArray bytes;  // a regular file's contents
    QStringList entries;
};
Trace TraceOf(const QString& path) {
    Trace t;
    struct stat st {};
    if (::lstat(Name(path).constData(), &st) != 0) return t;
    t.mode = st.st_mode;
    t.inode = st.st_ino;
    t.rdev = st.st_rdev;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(Name(path).constData(), target, sizeof target);
        if (n > 0) t.link = QByteArray(target, int(n));
    }
    if (S_ISREG(st.st_mode)) t.bytes = ReadFile(path);
    if (S_ISDIR(st.st_mode))
        t.entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    return t;
}
bool operator==(const Trace& a, const Trace& b) {
    return a.mode == b.mode && a.inode == b.inode && a.rdev == b.rdev && a.link == b.link &&
           a.bytes == b.bytes && a.entries == b.entries;
}

}  // namespace

TEST_F(HostileFiles, EveryWritingCommandRefusesWhatIsNoRegularFileAndLeavesItAsItWas) {
    // A report PDF and a work file for the commands that read them.
    const QString work = dir.filePath("honest.json");
    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));

    struct Target {
        const char* name;
        std::function<std::optional<QString>()> make;
        QString reason;
    };
    const std::vector<Target> targets = {
        {"device", [&] { return MakeDevice("device.out"); }, "устройство"},
        {"fifo", [&] { return std::optional<QString>(MakeFifo("pipe.out")); }, "канал"},
        {"dangling link",
         [&]() -> std::optional<QString> {
             const QString link = dir.filePath("link.out");
             EXPECT_EQ(::symlink(Name(QDir(elsewhere).filePath("victim")).constData(),
                                 Name(link).constData()),
                       0);
             return link;
         },
         "символическая ссылка"},
        {"folder",
         [&]() -> std::optional<QString> {
             const QString folder = dir.filePath("folder.out");
             EXPECT_TRUE(QDir().mkpath(folder));
             return folder;
         },
         "папка"},
        {"the saved work", [&] { return std::optional<QString>(session); }, "сохранённой работы"},
    };
    struct Command {
        const char* name;
        std::function<QStringList(const QString& target, const QString& spare)> args;
    };
    const std::vector<Command> commands = {
        {"--report",
         [&](const QString& t, const QString&) {
             return QStringList{"--report", t, "--session", session};
         }},
        {"--assign --csv",
         [&](const QString& t, const QString&) {
             return QStringList{"--assign", list, "--csv", t};
         }},
        {"--assign --pdf",
         [&](const QString& t, const QString& spare) {
             return QStringList{"--assign", list, "--csv", spare, "--pdf", t};
         }},
        {"--grade --csv",
         [&](const QString& t, const QString&) {
             return QStringList{"--grade", work, "--csv", t};
         }},
        {"--grade --pdf",
         [&](const QString& t, const QString& spare) {
             return QStringList{"--grade", work, "--csv", spare, "--pdf", t};
         }},
    };
    int made = 0;
    for (const Target& target : targets) {
        const std::optional<QString> path = target.make();
        if (!path) continue;  // no device nodes for this user: that row is left out
        ++made;
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(command.name) + " onto " + target.name);
            const QString spare = dir.filePath("spare.csv");
            const Trace before = TraceOf(*path);
            const Result r = Run(command.args(*path, spare));
            ASSERT_TRUE(r.finished);
            EXPECT_EQ(r.code, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains(target.reason)) << qPrintable(r.err);
            EXPECT_TRUE(TraceOf(*path) == before);
            // Nothing else was written either, nor where the link points.
            EXPECT_FALSE(QFile::exists(spare));
            EXPECT_FALSE(QFileInfo::exists(QDir(elsewhere).filePath("victim")));
        }
    }
    EXPECT_GE(made, 4);
    if (made < int(targets.size()))
        GTEST_SKIP() << "device nodes cannot be made here: the device row was left out";
}

TEST_F(HostileFiles, TheWritingCommandsStillWriteAndReplaceRegularFiles) {
    // The refusals above are of what is no regular file: a regular file in
    // the way is replaced, a new name is made.
    const QString csv = dir.filePath("codes.csv"), pdf = dir.filePath("slips.pdf");
    ASSERT_TRUE(WriteFile(csv, "old"));
    const Result r = Run({"--assign", list, "--csv", csv, "--pdf", pdf});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, 0) << qPrintable(r.err);
    // UTF-8 with its byte-order mark, the list's columns first.
    EXPECT_TRUE(ReadFile(csv).startsWith("\xEF\xBB\xBFname,group,variant,seed,code"))
        << ReadFile(csv).left(60).toStdString();
    EXPECT_TRUE(ReadFile(pdf).startsWith("%PDF-"));
}

TEST_F(HostileFiles, NoCommandWritesOverWhatItReadsButLastTimesSheetIsWrittenAgain) {
    const QString work = dir.filePath("honest.json");
    for (const QStringList& args :
         {QStringList{"--grade", work, "--csv", work}, QStringList{"--assign", list, "--csv", list},
          QStringList{"--grade", work, "--class", list, "--csv", list}}) {
        SCOPED_TRACE(qPrintable(args.join(' ')));
        const QByteArray before = ReadFile(args.last());
        const Result r = Run(args);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("это файл, который команда читает")) << qPrintable(r.err);
        EXPECT_EQ(ReadFile(args.last()), before);
    }
    // A class graded into its own folder twice: the sheet of the first run
    // is in the folder the second one reads, holds no work, and is replaced.
    const QString folder = dir.filePath("class");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteFile(QDir(folder).filePath("ivanov.json"), record));
    const QStringList args{"--grade", folder,
                           "--csv",   QDir(folder).filePath("grades.csv"),
                           "--pdf",   QDir(folder).filePath("sheet.pdf")};
    for (int run = 0; run < 2; ++run) {
        const Result r = Run(args);
        ASSERT_TRUE(r.finished);
        // The second time the first one's sheet is in the folder: a file
        // that is no work, on a row of its own (status 3), and replaced.
        EXPECT_EQ(r.code, run == 0 ? 0 : 3) << qPrintable(r.err);
    }
    EXPECT_EQ(ReadFile(QDir(folder).filePath("ivanov.json")), record);
}

TEST_F(HostileFiles, EveryReadingCommandSaysWhyOfEachHostileFileWithItsStatus) {
    const QByteArray json = record;
    const QByteArray flate = "/Subtype /application#2Fjson /Filter /FlateDecode";
    const QByteArray honest = ReportWith({{kRecordAttachment, flate, Deflated(json)}});
    // A gigabyte of zeros behind two layers of flate: a few kilobytes.
    const QByteArray bomb = ReportWith({{kRecordAttachment, "/Filter [/FlateDecode /FlateDecode]",
                                         Deflated(DeflatedZeros(1LL << 30))}});
    ASSERT_LT(bomb.size(), 8 * 1024);

    struct Input {
        const char* name;
        std::function<std::optional<QString>()> make;
        int verifyCode;  // 0 verified, 3 not verified, 1 unreadable
        QString reason;
    };
    const auto file = [&](const char* name, const QByteArray& bytes) {
        return [&, name, bytes]() -> std::optional<QString> {
            const QString path = dir.filePath(QString::fromLatin1(name));
            EXPECT_TRUE(WriteFile(path, bytes));
            return path;
        };
    };
    const auto sparse = [&](const char* name, const QByteArray& head, qint64 size) {
        return [&, name, head, size]() -> std::optional<QString> {
            const QString path = dir.filePath(QString::fromLatin1(name));
            EXPECT_TRUE(WriteFile(path, head));
            EXPECT_EQ(::truncate(Name(path).constData(), off_t(size)), 0);
            return path;
        };
    };
    const std::vector<Input> inputs = {
        // The record with pages that are not its report, and the report the
        // program writes of it.
        {"a record on other pages", file("other.pdf", honest), 3,
         "страницы отчёта не те, что в записи"},
        {"honest report",
         [&]() -> std::optional<QString> {
             const QString path = dir.filePath("honest.pdf");
             const Result r = Run({"--report", path, "--session", dir.filePath("honest.json")});
             EXPECT_EQ(r.code, 0) << qPrintable(r.err);
             return path;
         },
         0,
         {}},
        {"honest session", file("honest2.json", json), 0, {}},
        {"flate bomb", file("bomb.pdf", bomb), 3, "вложение больше допустимого"},
        {"two records",
         file("two.pdf", ReportWith({{kRecordAttachment, flate, Deflated(json)},
                                     {kRecordAttachment, flate, Deflated(json)}})),
         3, "несколько записей работы"},
        {"a second record under another key",
         file("other-key.pdf",
              [&] {
                  QByteArray pdf = ReportWith({{kRecordAttachment, flate, Deflated(json)},
                                               {"problab-copy.json", flate, Deflated(json)}});
                  // Its attachment entry names the record's file all the
                  // same (a name of the same length: the offsets stay).
                  pdf.replace("/UF (problab-copy.json)", "/UF (problab-work.json)");
                  return pdf;
              }()),
         3, "несколько записей работы"},
        {"encrypted",
         file("locked.pdf", ReportWith({{kRecordAttachment, flate, Deflated(json)}},
                                       "/Encrypt << /Filter /Standard /V 1 /R 2 /O <" +
                                           QByteArray(64, 'a') + "> /U <" + QByteArray(64, 'b') +
                                           "> /P -4 >> /ID [<0123456789abcdef0123456789abcdef> "
                                           "<0123456789abcdef0123456789abcdef>]")),
         3, "отчёт зашифрован"},
        {"an object stream bomb", file("objstm.pdf", ObjectStreamBomb("/XRef", "/ObjStm")), 3,
         "отчёт записан не этой программой"},
        {"an object stream bomb with its names escaped",
         file("escaped.pdf", ObjectStreamBomb("/X#52ef", "/O#62jStm")), 3,
         "отчёт записан не этой программой"},
        {"cut short", file("cut.pdf", honest.left(honest.size() * 2 / 3)), 1,
         "отчёт повреждён или записан не полностью"},
        {"a picture named .pdf",
         file("photo.pdf", QByteArray::fromHex("ffd8ffe000104a46494600010101004800480000")), 1,
         "это не отчёт и не файл сохранённой работы"},
        {"fifo", [&] { return std::optional<QString>(MakeFifo("pipe.pdf")); }, 1, "канал"},
        {"device", [&] { return MakeDevice("zero.pdf", 5); }, 1, "устройство"},
        {"10 GB sparse report", sparse("huge.pdf", "%PDF-1.7\n", 10LL << 30), 1,
         "файл больше любого отчёта"},
        {"session just past its limit", sparse("huge.json", "{", kLargestSessionFile + 1), 1,
         "слишком велик для сохранённой работы"},
    };

    std::vector<std::pair<QString, const Input*>> made;
    for (const Input& input : inputs)
        if (const std::optional<QString> path = input.make()) made.push_back({*path, &input});
    for (const auto& [path, input] : made) {
        SCOPED_TRACE(input->name);
        const Result r = Run({"--verify", path});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.code, input->verifyCode) << qPrintable(r.out + r.err);
        const QString said = input->verifyCode == 1 ? r.err : r.out;
        if (input->verifyCode == 0)
            EXPECT_TRUE(said.contains(": проверено")) << qPrintable(said);
        else
            EXPECT_TRUE(said.contains(input->reason)) << qPrintable(said);
    }

    // All of them at once through --grade: its table is written, with a row
    // for each file, the honest ones verified and each other one's reason.
    QStringList args{"--grade"};
    for (const auto& [path, input] : made) args << path;
    const QString csv = dir.filePath("grades.csv");
    args << "--csv" << csv << "--pdf" << dir.filePath("sheet.pdf");
    const Result r = Run(args);
    ASSERT_TRUE(r.finished);
    // Some could not be read: status 1, and the table all the same.
    EXPECT_EQ(r.code, 1) << qPrintable(r.err);
    const std::optional<TCsvTable> table = ParseCsv(QString::fromUtf8(ReadFile(csv)));
    ASSERT_TRUE(table.has_value());
    const int fileColumn = table->Column("file"), verified = table->Column("verified");
    ASSERT_GE(fileColumn, 0);
    ASSERT_GE(verified, 0);
    ASSERT_EQ(table->Rows.size(), made.size());
    for (const auto& [path, input] : made) {
        SCOPED_TRACE(input->name);
        const QString name = QFileInfo(path).fileName();
        const auto row = std::find_if(
            table->Rows.begin(), table->Rows.end(),
            [&](const QStringList& cells) { return cells[fileColumn].endsWith("/" + name); });
        ASSERT_NE(row, table->Rows.end());
        if (input->verifyCode == 0)
            EXPECT_EQ((*row)[verified], "yes");
        else
            EXPECT_TRUE((*row)[verified].contains(input->reason)) << qPrintable((*row)[verified]);
    }
    if (made.size() < inputs.size()) GTEST_SKIP() << "device nodes cannot be made here";
}

TEST_F(HostileFiles, AClassListPastItsBoundsIsRefusedWithTheBoundNamed) {
    struct Case {
        const char* name;
        QByteArray text;
        QString reason;
    };
    QByteArray rows = "name,group\n";
    for (std::size_t i = 0; i <= kMostClassRows; ++i)
        rows += "Студент " + QByteArray::number(qulonglong(i)) + ",101\n";
    const std::vector<Case> cases = {
        {"one row too many", rows, QStringLiteral("больше %1 строк").arg(kMostClassRows)},
        {"a name one character too long",
         "name,group\nИванов,101\n" + QString(kLongestClassName + 1, QChar(0x436)).toUtf8() +
             ",101\n",
         QStringLiteral("строка 3: имя длиннее %1 знаков").arg(kLongestClassName)},
        {"a file past the size a list may have",
         "name,group\n" + QByteArray(kLargestClassFile, 'x'), "файл больше допустимого"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("long.csv");
        ASSERT_TRUE(WriteFile(path, c.text));
        const QString out = dir.filePath("codes.csv");
        const Result assign = Run({"--assign", path, "--csv", out});
        ASSERT_TRUE(assign.finished);
        EXPECT_EQ(assign.code, 1);
        EXPECT_TRUE(assign.err.contains(c.reason)) << qPrintable(assign.err);
        EXPECT_FALSE(QFile::exists(out));
        const Result verify = Run({"--verify", dir.filePath("honest.json"), "--class", path});
        ASSERT_TRUE(verify.finished);
        EXPECT_EQ(verify.code, 1);
        EXPECT_TRUE(verify.err.contains(c.reason)) << qPrintable(verify.err);
    }
    // The largest list allowed is taken, its handout made.
    rows.truncate(rows.lastIndexOf('\n', rows.size() - 2) + 1);
    const QString path = dir.filePath("largest.csv");
    ASSERT_TRUE(WriteFile(path, rows));
    const Result r =
        Run({"--assign", path, "--csv", dir.filePath("codes.csv"), "--pdf", dir.filePath("s.pdf")});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Назначено вариантов: %1").arg(kMostClassRows)));
}
