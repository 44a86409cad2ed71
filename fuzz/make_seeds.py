#!/usr/bin/env python3
"""Writes the hostile seeds of the record and class list fuzz targets.

The record seeds are made around fuzz/corpus/record_fuzz/session.json (an
honest work; report.pdf beside it is the program's own report of it): PDFs
put together by hand so that each differs from an honest one in one thing
only. Run from the top of the tree: python3 fuzz/make_seeds.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDS = os.path.join(HERE, "corpus", "record_fuzz")
LISTS = os.path.join(HERE, "corpus", "classlist_fuzz")
NAME = b"problab-work.json"


def pdf(objects, trailer=b""):
    out = b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for at in offsets:
        out += b"%010d 00000 n \n" % at
    out += b"trailer\n<< /Size %d /Root 1 0 R " % (len(objects) + 1) + trailer
    out += b" >>\nstartxref\n%d\n%%%%EOF\n" % xref
    return out


def report(files, trailer=b""):
    """A one-page PDF with the embedded files (key, stream entries, data)."""
    objects = [b"", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"]
    names = b""
    for key, entries, data in files:
        entry = len(objects) + 1
        names += b"(" + key + b") %d 0 R " % entry
        objects.append(b"<< /Type /Filespec /F (" + key + b") /UF (" + key +
                       b") /EF << /F %d 0 R >> >>" % (entry + 1))
        objects.append(b"<< /Type /EmbeddedFile " + entries + b" /Length %d >>\nstream\n"
                       % len(data) + data + b"\nendstream")
    objects[0] = (b"<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles << /Names ["
                  + names + b"] >> >> >>")
    return pdf(objects, trailer)


def zeros_deflated(size):
    z = zlib.compressobj(6)
    chunk = bytes(1 << 20)
    out = [z.compress(chunk) for _ in range(size >> 20)]
    out.append(z.flush())
    return b"".join(out)


def object_stream_bomb(xref, objstm):
    """The catalogue in an object stream that unpacks to a gigabyte, found
    through a cross-reference stream."""
    head = b"1 0 "
    z = zlib.compressobj(6)
    inner = [z.compress(head + b"<< /Type /Catalog /Pages 2 0 R >>")]
    chunk = bytes(1 << 20)
    inner += [z.compress(chunk) for _ in range(1024)]
    inner.append(z.flush())
    data = zlib.compress(b"".join(inner), 9)
    out = b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"
    pages = len(out)
    out += b"2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
    stream = len(out)
    out += (b"3 0 obj\n<< /Type " + objstm + b" /N 1 /First %d" % len(head) +
            b" /Filter [/FlateDecode /FlateDecode] /Length %d >>\nstream\n" % len(data) +
            data + b"\nendstream\nendobj\n")
    table = len(out)
    entries = b"".join(struct.pack(">BIH", *e) for e in
                       [(0, 0, 65535), (2, 3, 0), (1, pages, 0), (1, stream, 0), (1, table, 0)])
    out += (b"4 0 obj\n<< /Type " + xref + b" /Size 5 /W [1 4 2] /Root 1 0 R /Length %d >>"
            % len(entries) + b"\nstream\n" + entries + b"\nendstream\nendobj\nstartxref\n%d"
            % table + b"\n%%EOF\n")
    return out


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    with open(os.path.join(RECORDS, "session.json"), "rb") as f:
        record = f.read()
    flate = b"/Subtype /application#2Fjson /Filter /FlateDecode"
    honest = report([(NAME, flate, zlib.compress(record))])
    write(RECORDS, "handmade.pdf", honest)
    # A gigabyte of zeros behind two layers of flate, in a few kilobytes.
    write(RECORDS, "bomb.pdf", report([(NAME, b"/Filter [/FlateDecode /FlateDecode]",
                                        zlib.compress(zeros_deflated(1 << 30), 9))]))
    write(RECORDS, "two-records.pdf", report([(NAME, flate, zlib.compress(record))] * 2))
    other = report([(NAME, flate, zlib.compress(record)),
                    (b"problab-copy.json", flate, zlib.compress(record))])
    write(RECORDS, "other-key.pdf",
          other.replace(b"/UF (problab-copy.json)", b"/UF (problab-work.json)"))
    write(RECORDS, "encrypted.pdf", report(
        [(NAME, flate, zlib.compress(record))],
        b"/Encrypt << /Filter /Standard /V 1 /R 2 /O <" + b"a" * 64 + b"> /U <" + b"b" * 64 +
        b"> /P -4 >> /ID [<0123456789abcdef0123456789abcdef> "
        b"<0123456789abcdef0123456789abcdef>]"))
    write(RECORDS, "cut.pdf", honest[: len(honest) * 2 // 3])
    for name, xref, objstm in (("objstm.pdf", b"/XRef", b"/ObjStm"),
                               ("objstm-escaped.pdf", b"/X#52ef", b"/O#62jStm")):
        write(RECORDS, name, object_stream_bomb(xref, objstm))
    write(RECORDS, "photo.pdf", bytes.fromhex("ffd8ffe000104a46494600010101004800480000"))
    write(RECORDS, "session-cut.json", record[: len(record) // 2])

    lists = {
        "plain.csv": "name,group\nИванов И. И.,101\nПетрова А. А.,101\n",
        "quoted.csv": 'name,group,note\n"Иванов, Иван","10""1","две\nстроки"\n',
        "bom-crlf.csv": "\ufeffName , Group\r\nИванов И. И.,101\r\n\r\nПетрова,\r\n",
        "unclosed.csv": 'name,group\n"Иванов,101\n',
        "no-name.csv": "fio,group\nИванов,101\n",
        "long-name.csv": "name,group\n" + "ж" * 201 + ",101\n",
        "longest-name.csv": "name,group\n" + "ж" * 200 + ",101\n",
        "short-rows.csv": "name,group,variant\nИванов\n,,\n",
        "marks.csv": "name,group\nИ\u0306ванов Артём,101\nİlker ŒUVRE,102\n",
    }
    for name, text in lists.items():
        write(LISTS, name, text.encode("utf-8"))
    write(LISTS, "not-utf8.csv", "name,group\nИванов,101\n".encode("cp1251"))
    write(LISTS, "rows-past-limit.csv",
          ("name\n" + "".join("s%d\n" % i for i in range(10001))).encode())


if __name__ == "__main__":
    main()
