<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Announcements</name>
    <message>
        <source>Запуск завершён: %1 опытов, частота события %2 равна %3</source>
        <translation>Run finished: %1 trials, the frequency of event %2 is %3</translation>
    </message>
    <message>
        <source>Запуск завершён: %1 опытов, частоты: %2 — %3, %4 — %5, %2%4 — %6</source>
        <translation>Run finished: %1 trials, frequencies: %2 — %3, %4 — %5, %2%4 — %6</translation>
    </message>
    <message>
        <source>Этап пройден.</source>
        <translation>Stage passed.</translation>
    </message>
    <message>
        <source>Осталось попыток: %1.</source>
        <translation>Attempts left: %1.</translation>
    </message>
    <message>
        <source>Работа выполнена: все четыре задания пройдены. Итоги на экране; сдать работу — Ctrl+Shift+S.</source>
        <translation>The work is done: all four tasks passed. The summary is on screen; hand the work in with Ctrl+Shift+S.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы</source>
        <translation>Internal error of the program</translation>
    </message>
</context>
<context>
    <name>ClassCommands</name>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Вариант %1</source>
        <translation>Variant %1</translation>
    </message>
    <message>
        <source>Включения: %1</source>
        <translation>Inclusions: %1</translation>
    </message>
    <message>
        <source>Несовместные пары: %1</source>
        <translation>Incompatible pairs: %1</translation>
    </message>
    <message>
        <source>Независимые пары: %1</source>
        <translation>Independent pairs: %1</translation>
    </message>
    <message>
        <source>%1: проверено</source>
        <translation type="vanished">%1: verified</translation>
    </message>
    <message>
        <source>%1: не проверено: %2</source>
        <translation>%1: not verified: %2</translation>
    </message>
    <message>
        <source>%1: файл не читается: %2</source>
        <translation>%1: cannot be read: %2</translation>
    </message>
    <message>
        <source>problab: список %1 не читается: %2</source>
        <translation type="vanished">problab: the list %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>problab: в списке %1 нет колонки name</source>
        <translation type="vanished">problab: the list %1 has no name column</translation>
    </message>
    <message>
        <source>problab: не удалось записать %1: %2</source>
        <translation>problab: could not write %1: %2</translation>
    </message>
    <message>
        <source>Код задания:</source>
        <translation>Assignment code:</translation>
    </message>
    <message>
        <source>В окне выбора варианта введите имя, как оно написано здесь, и код задания; или запустите программу так:</source>
        <translation>In the variant selection window type the name as it is written here and the assignment code; or start the program so:</translation>
    </message>
    <message>
        <source>Коды заданий, %1</source>
        <translation>Assignment codes, %1</translation>
    </message>
    <message>
        <source>Назначено вариантов: %1</source>
        <translation>Variants assigned: %1</translation>
    </message>
    <message>
        <source>студента нет в списке группы</source>
        <translation type="vanished">the student is not on the class list</translation>
    </message>
    <message>
        <source>вариант и состояние генератора не те, что в списке группы</source>
        <translation type="vanished">the variant and the seed are not those of the class list</translation>
    </message>
    <message>
        <source>problab: не записывается %1</source>
        <translation>problab: not written: %1</translation>
    </message>
    <message>
        <source>имя не указано</source>
        <translation>no name given</translation>
    </message>
    <message>
        <source>вариант %1</source>
        <translation>variant %1</translation>
    </message>
    <message>
        <source>правила %1</source>
        <translation>rules %1</translation>
    </message>
    <message>
        <source>%1: проверено — %2</source>
        <translation>%1: verified — %2</translation>
    </message>
    <message>
        <source>строка %1 «%2»</source>
        <translation>line %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>problab: %1 и %2 — одно имя, если не смотреть на ё, регистр и точки; их коды открываются только с именем, написанным точно как на листке</source>
        <translation>problab: %1 and %2 are one name but for ё, case and dots; their codes open only with the name written exactly as on the slip</translation>
    </message>
    <message>
        <source>%1 и %2 (P(%1%2) = %3)</source>
        <translation>%1 and %2 (P(%1%2) = %3)</translation>
    </message>
    <message>
        <source>свои числа (%1)</source>
        <translation>own numbers (%1)</translation>
    </message>
    <message>
        <source>--key: код «%1» не открывает вариант для «%2»</source>
        <translation>--key: the code &quot;%1&quot; opens no variant for &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: с числами %2 вариант не задаёт заданий: %3</source>
        <translation>%1: with the numbers %2 the variant poses no tasks: %3</translation>
    </message>
</context>
<context>
    <name>ClassList</name>
    <message>
        <source>точка с запятой</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>табуляция</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>запятая</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>список %1 не читается: %2</source>
        <translation>the list %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>в списке %1 нет колонки с именами (name, ФИО или Фамилия); прочитаны колонки: %2 (кодировка %3, разделитель — %4)</source>
        <translation>the list %1 has no column of names (name, ФИО or Фамилия); the columns read: %2 (encoding %3, separator: %4)</translation>
    </message>
    <message>
        <source>в списке %1 правила %2, а программа знает 1 и %3</source>
        <translation>the list %1 names rules %2, and the program knows 1 and %3</translation>
    </message>
    <message>
        <source>студента нет в списке группы</source>
        <translation>the student is not on the class list</translation>
    </message>
    <message>
        <source>в списке группы несколько студентов с этим именем (строки %1)</source>
        <translation>the class list has several students of this name (lines %1)</translation>
    </message>
    <message>
        <source>вариант и состояние генератора не те, что в списке группы</source>
        <translation>the variant and the seed are not those of the class list</translation>
    </message>
    <message>
        <source>работа выполнена по правилам %1, а в группе — по правилам %2</source>
        <translation>the work was done under rules %1, and the class works under rules %2</translation>
    </message>
    <message>
        <source>файла варианта «%1» нет рядом со списком группы: не проверить, тот ли вариант у работы</source>
        <translation>no variant file &quot;%1&quot; beside the class list: whether the work is on its variant cannot be told</translation>
    </message>
    <message>
        <source>вариант работы не тот, что даёт её код</source>
        <translation>the work&apos;s variant is not the one its code gives</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>problab: --report: отчёты этой сборкой не пишутся
</source>
        <translation type="vanished">problab: --report: this build does not write reports
</translation>
    </message>
    <message>
        <source>Список параметров: problab --help</source>
        <translation>For the list of options: problab --help</translation>
    </message>
    <message>
        <source>Лабораторная работа по теории вероятностей: 18 вариантов, четыре задания.
Без параметров вариант выбирается в окне выбора варианта.</source>
        <translation type="vanished">A laboratory work on probability theory: 18 variants, four tasks.
Without options the variant is chosen in the variant selection window.</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти.</source>
        <translation>Show the version of the program and exit.</translation>
    </message>
    <message>
        <source>Начать работу с варианта N (от 1 до 18).</source>
        <translation type="vanished">Start the work on variant N (1 to 18).</translation>
    </message>
    <message>
        <source>Начальное значение генератора случайных чисел (от 0 до 4294967295); с тем же значением и вариантом задания повторяются.</source>
        <translation>Seed of the random number generator (0 to 4294967295); the same seed and variant give the same tasks.</translation>
    </message>
    <message>
        <source>Язык интерфейса: ru или en (иначе язык системы, русский, если он не английский).</source>
        <translation>Language of the interface: ru or en (else the system language; Russian unless that is English).</translation>
    </message>
    <message>
        <source>Назначить вариант и начальное значение генератора по имени студента и дате.</source>
        <translation>Assign the variant and the generator&apos;s seed by the student&apos;s name and the date.</translation>
    </message>
    <message>
        <source>ИМЯ</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Дата назначения варианта по --student (по умолчанию сегодняшняя).</source>
        <translation>Date of the assignment by --student (today by default).</translation>
    </message>
    <message>
        <source>ГГГГ-ММ-ДД</source>
        <translation>YYYY-MM-DD</translation>
    </message>
    <message>
        <source>Записать отчёт о работе в файл PDF и выйти.</source>
        <translation>Write the lab report to a PDF file and exit.</translation>
    </message>
    <message>
        <source>ФАЙЛ.pdf</source>
        <translation>FILE.pdf</translation>
    </message>
    <message>
        <source>Файл сохранённой работы для --report.</source>
        <translation>Saved session file for --report.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней.</source>
        <translation>Licence GPL-3.0-or-later: GNU GPL version 3 or later.</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--lang: язык «%1» не поддерживается (ru или en)</source>
        <translation>--lang: language &quot;%1&quot; is not supported (ru or en)</translation>
    </message>
    <message>
        <source>--variant: «%1» — не номер варианта (от 1 до 18)</source>
        <translation type="vanished">--variant: &quot;%1&quot; is not a variant number (1 to 18)</translation>
    </message>
    <message>
        <source>--seed: «%1» — не целое число от 0 до 4294967295</source>
        <translation>--seed: &quot;%1&quot; is not an integer from 0 to 4294967295</translation>
    </message>
    <message>
        <source>--student: нужно имя студента</source>
        <translation>--student: the student&apos;s name is needed</translation>
    </message>
    <message>
        <source>--student назначает вариант и начальное значение сам; --variant и --seed с ним не задаются</source>
        <translation>--student assigns the variant and the seed itself; --variant and --seed cannot go with it</translation>
    </message>
    <message>
        <source>--date: «%1» — не дата вида ГГГГ-ММ-ДД</source>
        <translation>--date: &quot;%1&quot; is not a date of the form YYYY-MM-DD</translation>
    </message>
    <message>
        <source>--date задаётся только вместе с --student</source>
        <translation>--date goes only with --student</translation>
    </message>
    <message>
        <source>--report: нужно имя файла</source>
        <translation>--report: a file name is needed</translation>
    </message>
    <message>
        <source>--session задаётся только вместе с --report</source>
        <translation>--session goes only with --report</translation>
    </message>
    <message>
        <source>Код завершения: 0 — работа завершена, 2 — неверные параметры.</source>
        <translation>Exit status: 0 when the work ends, 2 for bad options.</translation>
    </message>
    <message>
        <source>Проверить сданные работы (отчёты PDF или файлы сохранённой работы), заданные после параметров: каждая повторяется от начального состояния генератора. Код завершения: 0 — все проверены, 3 — какая-то нет, 1 — файл не читается.</source>
        <translation>Check handed-in works (PDF reports or saved session files) given after the options: each is replayed from the generator&apos;s seed. Exit status: 0 when all are verified, 3 when any is not, 1 when a file cannot be read.</translation>
    </message>
    <message>
        <source>Вывести ответы: вероятности событий, включения, несовместные и независимые пары каждого варианта (или варианта --variant).</source>
        <translation type="vanished">Print the answer key: the probabilities of the events, the inclusions, the incompatible and the independent pairs of every variant (or of --variant&apos;s).</translation>
    </message>
    <message>
        <source>ФАЙЛ…</source>
        <translation>FILE…</translation>
    </message>
    <message>
        <source>Работы для --verify.</source>
        <translation type="vanished">The works for --verify.</translation>
    </message>
    <message>
        <source>--verify: нужны файлы работ</source>
        <translation>--verify: the files of the works are needed</translation>
    </message>
    <message>
        <source>--verify задаётся без других параметров, кроме --lang</source>
        <translation type="vanished">--verify takes no other options but --lang</translation>
    </message>
    <message>
        <source>--key задаётся только с --variant и --lang</source>
        <translation type="vanished">--key goes only with --variant and --lang</translation>
    </message>
    <message>
        <source>Код задания из списка группы: вместе с --student назначает вариант и начальное значение генератора.</source>
        <translation>An assignment code from a class list: with --student it gives the variant and the generator&apos;s seed.</translation>
    </message>
    <message>
        <source>Назначить варианты по списку группы (CSV с колонками name и group) и записать их с кодами в --csv (и листки для студентов в --pdf).</source>
        <translation type="vanished">Assign variants to a class list (a CSV with the columns name and group) and write them with their codes to --csv (and slips for the students to --pdf).</translation>
    </message>
    <message>
        <source>СПИСОК.csv</source>
        <translation>LIST.csv</translation>
    </message>
    <message>
        <source>Оценить сданные работы (файлы и папки после параметров): таблица в --csv, лист группы в --pdf, список группы в --class.</source>
        <translation>Grade handed-in works (the files and folders after the options): the table to --csv, the class sheet to --pdf, the class list from --class.</translation>
    </message>
    <message>
        <source>Список группы для --grade, как его пишет --assign.</source>
        <translation type="vanished">The class list for --grade, as --assign writes it.</translation>
    </message>
    <message>
        <source>Таблица, которую пишут --assign и --grade.</source>
        <translation>The table --assign and --grade write.</translation>
    </message>
    <message>
        <source>ФАЙЛ.csv</source>
        <translation>FILE.csv</translation>
    </message>
    <message>
        <source>Листки для студентов (--assign) или лист группы (--grade).</source>
        <translation>The students&apos; slips (--assign) or the class sheet (--grade).</translation>
    </message>
    <message>
        <source>--code задаётся только вместе с --student</source>
        <translation>--code goes only with --student</translation>
    </message>
    <message>
        <source>--code назначает вариант сам; --date с ним не задаётся</source>
        <translation>--code gives the variant itself; --date cannot go with it</translation>
    </message>
    <message>
        <source>--code: код «%1» не подходит к имени «%2»</source>
        <translation>--code: the code &quot;%1&quot; does not fit the name &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--assign задаётся только с --date, --csv, --pdf и --lang</source>
        <translation>--assign goes only with --date, --csv, --pdf and --lang</translation>
    </message>
    <message>
        <source>--grade: нужны файлы или папки работ</source>
        <translation>--grade: the files or folders of the works are needed</translation>
    </message>
    <message>
        <source>--grade задаётся только с --class, --csv, --pdf и --lang</source>
        <translation type="vanished">--grade goes only with --class, --csv, --pdf and --lang</translation>
    </message>
    <message>
        <source>--class задаётся только вместе с --grade</source>
        <translation type="vanished">--class goes only with --grade</translation>
    </message>
    <message>
        <source>--assign и --grade пишут таблицу: нужен --csv ФАЙЛ.csv</source>
        <translation>--assign and --grade write a table: --csv FILE.csv is needed</translation>
    </message>
    <message>
        <source>--csv и --pdf задаются только с --assign или --grade</source>
        <translation>--csv and --pdf go only with --assign or --grade</translation>
    </message>
    <message>
        <source>--verify задаётся без других параметров, кроме --class и --lang</source>
        <translation>--verify takes no other options but --class and --lang</translation>
    </message>
    <message>
        <source>--class задаётся только вместе с --grade или --verify</source>
        <translation>--class goes only with --grade or --verify</translation>
    </message>
    <message>
        <source>Начать работу с варианта N (от 1 до %1).</source>
        <translation>Start the work on variant N (1 to %1).</translation>
    </message>
    <message>
        <source>Начать работу с варианта из файла учителя.</source>
        <translation>Start the work on a variant from a teacher&apos;s file.</translation>
    </message>
    <message>
        <source>Вывести файл встроенного варианта N, чтобы начать с него свой.</source>
        <translation>Print the file of built-in variant N, to start your own from it.</translation>
    </message>
    <message>
        <source>Проверить файл варианта и вывести то, что из него выводится: вероятности, включения, несовместные и независимые пары (код 2 и ошибки с номерами строк, если файл не читается).</source>
        <translation>Check a variant file and print what follows from it: the probabilities, the inclusions, the incompatible and the independent pairs (exit status 2 and the errors with their line numbers if the file cannot be read).</translation>
    </message>
    <message>
        <source>Для --check-variant: вывод в JSON.</source>
        <translation>For --check-variant: the output in JSON.</translation>
    </message>
    <message>
        <source>Для --assign: раздать варианты из этих файлов (builtin — и встроенные).</source>
        <translation>For --assign: hand out the variants of these files (builtin — the built-in ones too).</translation>
    </message>
    <message>
        <source>--export-variant: «%1» — не номер варианта (от 1 до %2)</source>
        <translation>--export-variant: &quot;%1&quot; is not a variant number (1 to %2)</translation>
    </message>
    <message>
        <source>--json задаётся только вместе с --check-variant</source>
        <translation>--json goes only with --check-variant</translation>
    </message>
    <message>
        <source>--variant-file и --variant вместе не задаются</source>
        <translation>--variant-file and --variant cannot go together</translation>
    </message>
    <message>
        <source>--variant-file: файл не читается</source>
        <translation>--variant-file: the file cannot be read</translation>
    </message>
    <message>
        <source>--variants задаётся только вместе с --assign</source>
        <translation>--variants goes only with --assign</translation>
    </message>
    <message>
        <source>--code: код выдан на вариант %1, а не на файл %2</source>
        <translation>--code: the code was given for variant %1, not for the file %2</translation>
    </message>
    <message>
        <source>--code: код выдан на вариант %1 из файла учителя: нужен и --variant-file</source>
        <translation>--code: the code was given for variant %1 of a teacher&apos;s file: --variant-file is needed too</translation>
    </message>
    <message>
        <source>Лабораторная работа по теории вероятностей: %1 вариантов, четыре задания.
Без параметров вариант выбирается в окне выбора варианта.</source>
        <translation>A laboratory work on probability theory: %1 variants, four tasks.
Without options the variant is chosen in the variant selection window.</translation>
    </message>
    <message>
        <source>--variant: «%1» — не номер варианта (от 1 до %2)</source>
        <translation>--variant: &quot;%1&quot; is not a variant number (1 to %2)</translation>
    </message>
    <message>
        <source>Назначить варианты по списку группы (CSV в UTF-8 или cp1251, через запятую, точку с запятой или табуляцию, с колонками name, ФИО или Фамилия и group или Группа) и записать их с кодами и колонками списка в --csv (и листки для студентов в --pdf).</source>
        <translation>Assign variants to a class list (a CSV in UTF-8 or cp1251, separated by commas, semicolons or tabs, with the columns name, ФИО or Фамилия and group or Группа) and write them with their codes and the list&apos;s columns to --csv (and slips for the students to --pdf).</translation>
    </message>
    <message>
        <source>Список группы для --grade и --verify, как его пишет --assign (или список учителя).</source>
        <translation>The class list for --grade and --verify, as --assign writes it (or the teacher&apos;s own).</translation>
    </message>
    <message>
        <source>Баллы --grade за задание, выполненное с первой, второй, … попытки (последнее число — за любую следующую); по умолчанию 25,20,15,10.</source>
        <translation>The points --grade gives a task done at the first, second, … attempt (the last number for any later one); 25,20,15,10 by default.</translation>
    </message>
    <message>
        <source>Папка, в которую --grade пишет отчёт каждой проверенной работы заново по её записи.</source>
        <translation>The folder --grade writes each verified work&apos;s report to, made anew from its record.</translation>
    </message>
    <message>
        <source>ПАПКА</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>--grade задаётся только с --class, --csv, --pdf, --points, --reports и --lang</source>
        <translation>--grade goes only with --class, --csv, --pdf, --points, --reports and --lang</translation>
    </message>
    <message>
        <source>--points и --reports задаются только вместе с --grade</source>
        <translation>--points and --reports go only with --grade</translation>
    </message>
    <message>
        <source>--points: «%1» — не баллы вида 25,20,15,10 (целые от 0 до 1000)</source>
        <translation>--points: &quot;%1&quot; is not points of the form 25,20,15,10 (whole numbers 0 to 1000)</translation>
    </message>
    <message>
        <source>Сохранённая работа (файл сессии, копия или отчёт PDF), которая откроется в окне; работы для --verify и --grade.</source>
        <translation>A saved work (a session file, a copy or a report PDF) to open in the window; the works for --verify and --grade.</translation>
    </message>
    <message>
        <source>ФАЙЛ работы открывается в окне программы: --%1 с ним не задаётся</source>
        <translation>a work FILE opens in the program&apos;s window: --%1 does not go with it</translation>
    </message>
    <message>
        <source>файла «%1» нет</source>
        <translation>no file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Вывести ответы: вероятности событий, включения, несовместные и независимые пары каждого варианта (или варианта --variant; с --student и --code — ответы этого студента).</source>
        <translation>Print the answer key: the probabilities of the events, the inclusions, the incompatible and the independent pairs of every variant (or of --variant&apos;s; with --student and --code, that student&apos;s own).</translation>
    </message>
    <message>
        <source>Для --assign: у каждого студента свои числа варианта (его параметры) и свой порядок букв событий; код несёт, что выпало.</source>
        <translation>For --assign: each student gets the variant&apos;s own numbers (its parameters) and an order of the events&apos; letters of their own; the code carries what was drawn.</translation>
    </message>
    <message>
        <source>--code: числа варианта %1, которые даёт код, не задают заданий</source>
        <translation>--code: the numbers of variant %1 the code gives pose no tasks</translation>
    </message>
    <message>
        <source>--vary задаётся только вместе с --assign</source>
        <translation>--vary goes only with --assign</translation>
    </message>
    <message>
        <source>--key задаётся только с --variant и --lang или с --student и --code</source>
        <translation>--key goes only with --variant and --lang, or with --student and --code</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>не целое число</source>
        <translation>not an integer</translation>
    </message>
    <message>
        <source>число вне допустимого диапазона</source>
        <translation>a number out of range</translation>
    </message>
    <message>
        <source>не число</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>не определено</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>бесконечность</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>-бесконечность</source>
        <translation>-infinity</translation>
    </message>
    <message>
        <source>&quot;%1&quot; — %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>Csv</name>
    <message>
        <source>файл больше допустимого</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>в списке больше %1 строк</source>
        <translation>the list has more than %1 rows</translation>
    </message>
    <message>
        <source>строка %1: имя длиннее %2 знаков</source>
        <translation>row %1: the name is longer than %2 characters</translation>
    </message>
    <message>
        <source>текст не в UTF-8 и не в cp1251; сохраните список как «CSV UTF-8»</source>
        <translation>the text is neither UTF-8 nor cp1251; save the list as &quot;CSV UTF-8&quot;</translation>
    </message>
</context>
<context>
    <name>Evaluator</name>
    <message>
        <source>%1 (и ещё %2 %3)</source>
        <translation>%1 (and %2 more %3)</translation>
    </message>
    <message>
        <source>замечание</source>
        <translation>note</translation>
    </message>
    <message>
        <source>замечания</source>
        <translation>notes</translation>
    </message>
    <message>
        <source>замечаний</source>
        <translation>notes</translation>
    </message>
    <message>
        <source>неверные символы</source>
        <translation>invalid characters</translation>
    </message>
    <message>
        <source>)ожидалась</source>
        <translation>) expected</translation>
    </message>
    <message>
        <source>ожидалось число</source>
        <translation>a number expected</translation>
    </message>
    <message>
        <source>деление на ноль</source>
        <translation>division by zero</translation>
    </message>
    <message>
        <source>Рациональные степени не поддерживаются</source>
        <translation>Rational powers are not supported</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nesting too deep</translation>
    </message>
    <message>
        <source>слишком большое число</source>
        <translation>number too large</translation>
    </message>
    <message>
        <source>слишком сложное выражение</source>
        <translation>expression too complex</translation>
    </message>
    <message>
        <source>неполное десятичное число</source>
        <translation>incomplete decimal number</translation>
    </message>
    <message>
        <source>лишние символы после выражения</source>
        <translation>extra characters after the expression</translation>
    </message>
    <message>
        <source>ожидалась закрывающая скобка «)»</source>
        <translation>a closing bracket “)” expected</translation>
    </message>
</context>
<context>
    <name>Experiment</name>
    <message>
        <source>Симметричная монета подбрасывается 4 раза. Рассматриваются события:
A=&quot;Выпал хотя бы один герб&quot;
B=&quot;Гербов выпало больше, чем решек&quot;
C=&quot;Выпало ровно два герба или ровно две решки подряд&quot;
D=&quot;Выпал ровно один герб&quot;
E=&quot;Первый и последний раз выпала решка&quot;
F=&quot;Второй и третий раз выпал герб&quot;
</source>
        <translation type="vanished">A fair coin is tossed 4 times. Consider the events:
A=&quot;At least one head comes up&quot;
B=&quot;More heads than tails come up&quot;
C=&quot;Exactly two heads or exactly two tails come up in a row&quot;
D=&quot;Exactly one head comes up&quot;
E=&quot;The first and the last tosses show tails&quot;
F=&quot;The second and the third tosses show heads&quot;
</translation>
    </message>
    <message>
        <source>В ящике находятся в равном количестве детали первого и
второго стандартов. Последовательно, с возвращением,
выбирают четыре детали.
Рассматриваются события:
A=&quot;Среди выбранных есть деталь первого стандарта&quot;
B=&quot;Деталей второго стандарта выбрано меньше,
    чем деталей первого&quot;
C=&quot;Подряд выбрано ровно две детали первого или
    ровно две детали второго стандарта&quot;
D=&quot;Выбрана одна деталь первого стандарта&quot;
E=&quot;Первой и последней выбрали детали второго стандарта&quot;
F=&quot;Второй и третьей выбраны детали первого стандарта&quot;
</source>
        <translation type="vanished">A box holds equal numbers of parts of the first and of the
second standard. Four parts are drawn one after another,
with replacement.
Consider the events:
A=&quot;A part of the first standard is among those drawn&quot;
B=&quot;Fewer parts of the second standard are drawn
    than of the first&quot;
C=&quot;Exactly two parts of the first standard or
    exactly two parts of the second standard are drawn in a row&quot;
D=&quot;Exactly one part of the first standard is drawn&quot;
E=&quot;The first and the last parts drawn are of the second standard&quot;
F=&quot;The second and the third parts drawn are of the first standard&quot;
</translation>
    </message>
    <message>
        <source>К развилке дороги по очереди подходят четыре пешехода.
Каждый из них с равной возможностью выбирает один из путей,
правый или левый.
Рассматриваются события:
A=&quot;Хотя бы раз выбран левый путь&quot;
B=&quot;Левый путь выбран большее количество раз, чем правый&quot;
C=&quot;Ровно два пешехода подряд выбрали одинаковый путь&quot;
D=&quot;Левый путь выбран один раз&quot;
E=&quot;Первый и последний пешеходы выбрали правый путь&quot;
F=&quot;Второй и третий пешеходы выбрали левый путь&quot;
</source>
        <translation type="vanished">Four pedestrians come one after another to a fork in a road.
Each of them takes one of the two ways, right or left,
with equal probability.
Consider the events:
A=&quot;The left way is taken at least once&quot;
B=&quot;The left way is taken more often than the right one&quot;
C=&quot;Exactly two pedestrians in a row take the same way&quot;
D=&quot;The left way is taken exactly once&quot;
E=&quot;The first and the last pedestrians take the right way&quot;
F=&quot;The second and the third pedestrians take the left way&quot;
</translation>
    </message>
    <message>
        <source>Игральный кубик подбрасывается 3 раза.
Рассматриваются события:
A=&quot;Первый раз выпало число больше, чем во второй&quot;
B=&quot;Сумма выпавших очков равна 17&quot;
C=&quot;Все выпавшие числа - четные&quot;
D=&quot;Все выпавшие числа одинаковые&quot;
E=&quot;Выпали две четверки и шестерка&quot;
F=&quot;Число, составленное из выпавших цифр в порядке появления, кратно 5&quot;
</source>
        <translation type="vanished">A die is thrown 3 times.
Consider the events:
A=&quot;The first throw shows more points than the second&quot;
B=&quot;The points thrown sum to 17&quot;
C=&quot;All the numbers thrown are even&quot;
D=&quot;All the numbers thrown are equal&quot;
E=&quot;Two fours and a six are thrown&quot;
F=&quot;The number formed by the digits thrown, in order, is a multiple of 5&quot;
</translation>
    </message>
    <message>
        <source>Имеются по пять карточек соответственно с цифрами 1, 2, 3, 4, 5, 6, всего 30 карточек.
Последовательно с возвращением отбирают три карточки.
Рассматриваются события:
A=&quot;На второй карточке число меньшее, чем на первой&quot;
B=&quot;Сумма чисел на трех карточках равна 17&quot;
C=&quot;Числа на всех выбранных карточках четные&quot;
D=&quot;Все выбранные числа одинаковые&quot;
E=&quot;Выбраны две четверки и шестерка&quot;
F=&quot;Последней выбрана карточка с цифрой 5&quot;
</source>
        <translation type="vanished">There are five cards with each of the digits 1, 2, 3, 4, 5, 6, thirty cards in all.
Three cards are drawn one after another, with replacement.
Consider the events:
A=&quot;The number on the second card is less than that on the first&quot;
B=&quot;The numbers on the three cards sum to 17&quot;
C=&quot;The numbers on all the cards drawn are even&quot;
D=&quot;All the numbers drawn are equal&quot;
E=&quot;Two fours and a six are drawn&quot;
F=&quot;The last card drawn bears the digit 5&quot;
</translation>
    </message>
    <message>
        <source>В школьной библиотеке имеются 6 томов Дорбина.
Каждый из трех учащихся прочитал по одному тому, выбирая их для чтения наудачу.
Рассматриваются события:
A=&quot;Первый учащийся прочитал том с меньшим номером, чем второй&quot;
B=&quot;Сумма номеров томов равна 17&quot;
C=&quot;Все прочитанные тома имеют четные номера&quot;
D=&quot;Все трое прочитали один и тот же том&quot;
E=&quot;Двое прочитали четвертый том, а один - шестой&quot;
F=&quot;Последний учащийся прочитал пятый том&quot;
</source>
        <translation type="vanished">A school library holds the 6 volumes of Dorbin&apos;s works.
Each of three pupils has read one volume, chosen at random.
Consider the events:
A=&quot;The first pupil has read a volume with a smaller number than the second&quot;
B=&quot;The numbers of the volumes read sum to 17&quot;
C=&quot;All the volumes read have even numbers&quot;
D=&quot;All three have read the same volume&quot;
E=&quot;Two have read the fourth volume and one the sixth&quot;
F=&quot;The last pupil has read the fifth volume&quot;
</translation>
    </message>
    <message>
        <source>Имеется три колоды карт по 36 листов. Из каждой из них
последовательно выбирают по одной карте.
Рассматриваются события:
A=&quot;Выбрано ровно две карты крестовой масти&quot;
B=&quot;Выбрано подряд ровно две карты червонной масти&quot;
C=&quot;Первая и третья карты одной масти&quot;
D=&quot;Имеется хотя бы одна карта темной масти&quot;
E=&quot;Темная и красная масти чередуются&quot;
F=&quot;Из второй колоды выбрана виновая масть&quot;
</source>
        <translation type="vanished">There are three packs of 36 cards. One card is drawn
from each of them in turn.
Consider the events:
A=&quot;Exactly two clubs are drawn&quot;
B=&quot;Exactly two hearts are drawn in a row&quot;
C=&quot;The first and the third cards are of the same suit&quot;
D=&quot;At least one card of a black suit is drawn&quot;
E=&quot;Black and red suits alternate&quot;
F=&quot;The card from the second pack is a spade&quot;
</translation>
    </message>
    <message>
        <source>В каждом из трех столбцов записано по 4 числа 1, 2, 3, 4.
Загадывается последовательно по одному числу из каждого столбца.
Рассматриваются события:
A=&quot;Загаданы ровно две двойки&quot;
B=&quot;Загаданы подряд ровно две тройки&quot;
C=&quot;Числа из первого и третьего столбцов одинаковы&quot;
D=&quot;Среди загаданных чисел есть хотя бы одно четное&quot;
E=&quot;Четные и нечетные числа чередуются&quot;
F=&quot;Во втором столбце загадана четверка&quot;
</source>
        <translation type="vanished">Each of three columns holds the 4 numbers 1, 2, 3, 4.
One number is picked from each column in turn.
Consider the events:
A=&quot;Exactly two twos are picked&quot;
B=&quot;Exactly two threes are picked in a row&quot;
C=&quot;The numbers from the first and the third columns are equal&quot;
D=&quot;At least one of the numbers picked is even&quot;
E=&quot;Even and odd numbers alternate&quot;
F=&quot;A four is picked in the second column&quot;
</translation>
    </message>
    <message>
        <source>Три пассажира, подошедших к остановке друг за другом, с равной возможностью
выбирают один из маршрутов №1, №2, №11, №22.
Рассматриваются события:
A=&quot;Маршрут №2 выбран ровно два раза&quot;
B=&quot;Маршрут №11 выбран подряд ровно два раза&quot;
C=&quot;Первый и третий пассажиры выбрали одинаковый маршрут&quot;
D=&quot;Четные маршруты выбраны хотя бы раз&quot;
E=&quot;Четные и нечетные числа чередуются&quot;
F=&quot;Второй пассажир выбрал маршрут №22&quot;
</source>
        <translation type="vanished">Three passengers who come to a stop one after another each take,
with equal probability, one of the routes No. 1, No. 2, No. 11, No. 22.
Consider the events:
A=&quot;Route No. 2 is taken exactly twice&quot;
B=&quot;Route No. 11 is taken exactly twice in a row&quot;
C=&quot;The first and the third passengers take the same route&quot;
D=&quot;An even route is taken at least once&quot;
E=&quot;Even and odd route numbers alternate&quot;
F=&quot;The second passenger takes route No. 22&quot;
</translation>
    </message>
    <message>
        <source>В каждой из 5 урн одинаковый состав шаров: 2*n белых и 3*n черных.
Из каждой урны последовательно выбирают по одному шару.
Рассматриваются события:
A=&quot;Из 1-й и 3-й урн выбраны шары одного цвета&quot;
B=&quot;Шаров одного цвета больше, чем шаров другого цвета в 4 раза&quot;
C=&quot;Все шары одного цвета&quot;
D=&quot;Выбрано подряд ровно 3 шара одного цвета&quot;
E=&quot;Из 2-й и 5-й урн выбраны шары разных цветов&quot;
F=&quot;Черных шаров не менее 3-х&quot;
</source>
        <translation type="vanished">Each of 5 urns holds the same mixture of balls: 2n white and 3n black.
One ball is drawn from each urn in turn.
Consider the events:
A=&quot;The balls from the 1st and the 3rd urns are of the same colour&quot;
B=&quot;There are four times as many balls of one colour as of the other&quot;
C=&quot;All the balls are of the same colour&quot;
D=&quot;Exactly 3 balls of the same colour are drawn in a row&quot;
E=&quot;The balls from the 2nd and the 5th urns are of different colours&quot;
F=&quot;At least 3 black balls are drawn&quot;
</translation>
    </message>
    <message>
        <source>На каждом из 5 станков производят болты и гайки в количественном
соотношении 2:3. Из продукции каждого станка последовательно
взято по одной детали.
Рассматриваются события:
A=&quot;Детали 1-го и 3-го станков однородны&quot;
B=&quot;Деталей одного типа в четыре раза больше, чем деталей другого типа&quot;
C=&quot;Все детали одного типа&quot;
D=&quot;Выбрано подряд ровно три детали одного типа&quot;
E=&quot;Детали 2-го и 5-го станков разных типов&quot;
F=&quot;Гаек взято не менее 3-х&quot;
</source>
        <translation type="vanished">Each of 5 machines makes bolts and nuts in the ratio 2:3.
One item is taken from the output of each machine in turn.
Consider the events:
A=&quot;The items from the 1st and the 3rd machines are of the same kind&quot;
B=&quot;There are four times as many items of one kind as of the other&quot;
C=&quot;All the items are of the same kind&quot;
D=&quot;Exactly three items of the same kind are taken in a row&quot;
E=&quot;The items from the 2nd and the 5th machines are of different kinds&quot;
F=&quot;At least 3 nuts are taken&quot;
</translation>
    </message>
    <message>
        <source>В команде из 15 человек шестеро имеют первый разряд, остальные - второй.
Для проверки на допинг на пяти последовательно проведенных соревнованиях
было отобрано по одному человеку, необязательно новому.
Рассматриваются события:
A=&quot;На первом и третьем соревнованиях проверены спортсмены,
    имеющие одинаковый разряд&quot;
B=&quot;Спортсменов одного разряда проверено в 4 раза больше, чем другого&quot;
C=&quot;Все проверенные спортсмены имеют одинаковый разряд&quot;
D=&quot;Проверены подряд ровно 3 спортсмена с одинаковым разрядом&quot;
E=&quot;На втором и пятом соревнованиях проверены спортсмены с
    разным разрядом&quot;
F=&quot;Проверено не менее трех второразрядников&quot;
</source>
        <translation type="vanished">In a team of 15 athletes six hold the first grade and the rest the second.
For doping tests at five successive competitions one athlete was picked
each time, not necessarily a new one.
Consider the events:
A=&quot;The athletes tested at the first and the third competitions
    hold the same grade&quot;
B=&quot;Four times as many athletes of one grade are tested as of the other&quot;
C=&quot;All the athletes tested hold the same grade&quot;
D=&quot;Exactly 3 athletes of the same grade are tested in a row&quot;
E=&quot;The athletes tested at the second and the fifth competitions
    hold different grades&quot;
F=&quot;At least three athletes of the second grade are tested&quot;
</translation>
    </message>
    <message>
        <source>Замок в камере хранения имеет 4 диска. На первом и четвертом
дисках написаны буквы А, Б, В, Г, Д, Е, Ж, З. На втором и третьем
дисках имеются цифры 1, 2, 3, 4, 5.
Наудачу набирают комбинацию на 4-х дисках.
Рассматриваются события:
A=&quot;Набраны одинаковые буквы&quot;
B=&quot;Имеется четная цифра&quot;
C=&quot;Набраны разные цифры&quot;
D=&quot;Число на втором диске больше числа на третьем диске на единицу&quot;
E=&quot;Набрана одна буква А&quot;
F=&quot;Набраны две буквы Е&quot;
</source>
        <translation type="vanished">A left-luggage locker has a lock with 4 discs. The first and the fourth
discs bear the letters a, b, c, d, e, f, g, h; the second and the third
the digits 1, 2, 3, 4, 5.
A combination is set on the 4 discs at random.
Consider the events:
A=&quot;The two letters are equal&quot;
B=&quot;At least one of the digits is even&quot;
C=&quot;The two digits are different&quot;
D=&quot;The digit on the second disc exceeds that on the third by one&quot;
E=&quot;Exactly one of the letters is a&quot;
F=&quot;Both letters are f&quot;
</translation>
    </message>
    <message>
        <source>Из цифр 1, 2, 3, 4, 5, 6, 7, 8 наугад составляют
четырёхзначное число, причем крайние цифры могут 
быть любые, а средние только от 1 до 5.
Рассматриваются события:
A=&quot;Крайние цифры одинаковы&quot;
B=&quot;Вторая или третья цифра четные&quot;
C=&quot;Вторая и третья цифры разные&quot;
D=&quot;Вторая цифра больше третьей на единицу&quot;
E=&quot;На крайних местах ровно одна единица&quot;
F=&quot;Обе крайние цифры - единицы&quot;
</source>
        <translation type="vanished">A four-digit number is formed at random from the digits 1, 2, 3, 4, 5, 6, 7, 8:
the outer digits may be any of them, the middle ones
only 1 to 5.
Consider the events:
A=&quot;The outer digits are equal&quot;
B=&quot;The second or the third digit is even&quot;
C=&quot;The second and the third digits are different&quot;
D=&quot;The second digit exceeds the third by one&quot;
E=&quot;Exactly one of the outer digits is a one&quot;
F=&quot;Both outer digits are ones&quot;
</translation>
    </message>
    <message>
        <source>Чтобы доехать из пункта А в пункт В, надо ехать из А в С на автобусе
(маршруты 11, 22, 33, 44, 55, 66, 77, 88), а затем из С в В на трамвае
(маршруты 1, 2, 3, 4, 5). Пусть путь от А до В был проделан туда и обратно,
причем маршруты выбирались наудачу.
Рассматриваются события:
A=&quot;Маршруты автобусов совпадают&quot;
B=&quot;Имеется четный маршрут трамвая&quot;
C=&quot;Выбраны разные маршруты трамвая&quot;
D=&quot;Номер прямого трамвая больше номера обратного трамвая на единицу&quot;
E=&quot;Один раз выбран автобус 11-го маршрута&quot;
F=&quot;Два раза выбран автобус маршрута №77&quot;
</source>
        <translation type="vanished">To get from P to Q one takes a bus from P to R (routes 11, 22, 33,
44, 55, 66, 77, 88) and then a tram from R to Q (routes 1, 2, 3, 4, 5).
The journey from P to Q is made there and back, each route
being chosen at random.
Consider the events:
A=&quot;The two bus routes coincide&quot;
B=&quot;At least one of the tram routes is even&quot;
C=&quot;The two tram routes are different&quot;
D=&quot;The tram route there exceeds the tram route back by one&quot;
E=&quot;Bus route 11 is taken exactly once&quot;
F=&quot;Bus route 77 is taken both times&quot;
</translation>
    </message>
    <message>
        <source>Для проведения социологических исследований выбрана группа лиц,
среди которых трое кандидатов наук, пятеро с высшим образованием (без
кандидатской степени), и двое только со средним образованием.
Три социолога независимо друг от друга проводят работу каждый
с одним человеком, выбирая его наудачу.
Рассматриваются события:
A=&quot;Выбранные люди все имеют высшее образование&quot;
B=&quot;Двое имеют высшее образование и один со средним&quot;
C=&quot;Первый и третий социологи провели работу с людьми с разным образованием&quot;
D=&quot;Имеется не менее двух кандидатов наук&quot;
E=&quot;У выбранных людей образование не ниже высшего&quot;
F=&quot;Второй социолог провел работу с кандидатом наук&quot;
</source>
        <translation type="vanished">For a sociological study a group of people is chosen: three of them
hold a doctorate, five a university degree without a doctorate,
and two have secondary education only.
Three sociologists, independently of one another, each work
with one person of the group, chosen at random.
Consider the events:
A=&quot;Each person chosen has a university degree without a doctorate&quot;
B=&quot;Two of them have a university degree without a doctorate and one has secondary education only&quot;
C=&quot;The first and the third sociologists work with people of different education&quot;
D=&quot;At least two of the people chosen hold a doctorate&quot;
E=&quot;Each person chosen has at least a university degree&quot;
F=&quot;The second sociologist works with a person holding a doctorate&quot;
</translation>
    </message>
    <message>
        <source>В туристическом городе имеются отели трех категорий:
пятизвездочные (20%), четырехзвездочные (30%), трехзвездочные (50%).
Три туриста наудачу выбирали отель для временного проживания.
Рассматриваются события:
A=&quot;Все туристы выбрали трехзвездочные отели&quot;
B=&quot;Два туриста живут в трёхзвездочных отелях, и один в пятизвездочном&quot;
C=&quot;Первый и третий туристы проживают в отелях разной категории&quot;
D=&quot;Не менее двух туристов выбрали четырехзвездочные отели&quot;
E=&quot;Ни один турист не поселился в пятизвездочном отеле&quot;
F=&quot;Второй турист проживает в четырехзвездочном отеле&quot;
</source>
        <translation type="vanished">A tourist town has hotels of three categories:
five-star (20%), four-star (30%) and three-star (50%).
Three tourists each choose a hotel at random.
Consider the events:
A=&quot;All the tourists choose three-star hotels&quot;
B=&quot;Two tourists stay in three-star hotels and one in a five-star hotel&quot;
C=&quot;The first and the third tourists stay in hotels of different categories&quot;
D=&quot;At least two tourists choose four-star hotels&quot;
E=&quot;No tourist stays in a five-star hotel&quot;
F=&quot;The second tourist stays in a four-star hotel&quot;
</translation>
    </message>
    <message>
        <source>На некотором перекрестке установлен светофор, сигналы которого 
повторяются периодически. При этом зеленый свет имеет продолжительность
18 секунд, красный - 30 секунд и желтый - 12 секунд. Три машины 
пересекли данный перекресток независимо друг от друга в случайные моменты времени.
Рассматриваются события:
A=&quot;Всем машинам пришлось остановиться перед красным сигналом светофора&quot;
B=&quot;Две машины попали под красный свет и одна - под желтый&quot;
C=&quot;Первая и третья машины подъехали к светофору под различные его сигналы&quot;
D=&quot;Не менее двух машин пересекли перекресток без остановки&quot;
E=&quot;Ни одна из машин не подъехала к светофору при желтом сигнале&quot;
F=&quot;Вторая машина пересекла перекресток без остановки&quot;
</source>
        <translation type="vanished">At a crossroads there is a traffic light whose signals repeat
periodically: green lasts 18 seconds, red 30 seconds and yellow
12 seconds. Three cars reach the crossroads independently of one another
at random moments.
Consider the events:
A=&quot;Every car has to stop at a red light&quot;
B=&quot;Two cars meet a red light and one a yellow light&quot;
C=&quot;The first and the third cars meet different signals&quot;
D=&quot;At least two cars cross without stopping&quot;
E=&quot;No car meets a yellow light&quot;
F=&quot;The second car crosses without stopping&quot;
</translation>
    </message>
    <message>
        <source>Симметричная монета подбрасывается 4 раза. Рассматриваются события:
A=«Выпал хотя бы один герб»
B=«Гербов выпало больше, чем решек»
C=«Есть два одинаковых результата подряд, соседи которых (если есть) — другие»
D=«Выпал ровно один герб»
E=«Первый и последний раз выпала решка»
F=«Второй и третий раз выпал герб»
</source>
        <translation type="vanished">A fair coin is tossed 4 times. Consider the events:
A=&quot;At least one head comes up&quot;
B=&quot;More heads than tails come up&quot;
C=&quot;Two equal results come up in a row, and their neighbours (if any) differ from them&quot;
D=&quot;Exactly one head comes up&quot;
E=&quot;The first and the last tosses show tails&quot;
F=&quot;The second and the third tosses show heads&quot;
</translation>
    </message>
    <message>
        <source>В ящике находятся в равном количестве детали первого и
второго стандартов. Последовательно, с возвращением,
выбирают четыре детали.
Рассматриваются события:
A=«Среди выбранных есть деталь первого стандарта»
B=«Деталей второго стандарта выбрано меньше,
    чем деталей первого»
C=«Две детали одного стандарта выбраны подряд, а соседние с ними
    (если есть) — другого стандарта»
D=«Выбрана одна деталь первого стандарта»
E=«Первой и последней выбрали детали второго стандарта»
F=«Второй и третьей выбраны детали первого стандарта»
</source>
        <translation type="vanished">A box holds equal numbers of parts of the first and of the
second standard. Four parts are drawn one after another,
with replacement.
Consider the events:
A=&quot;A part of the first standard is among those drawn&quot;
B=&quot;Fewer parts of the second standard are drawn
    than of the first&quot;
C=&quot;Two parts of the same standard are drawn in a row, and the parts next
    to them (if any) are of the other standard&quot;
D=&quot;Exactly one part of the first standard is drawn&quot;
E=&quot;The first and the last parts drawn are of the second standard&quot;
F=&quot;The second and the third parts drawn are of the first standard&quot;
</translation>
    </message>
    <message>
        <source>К развилке дороги по очереди подходят четыре пешехода.
Каждый из них с равной возможностью выбирает один из путей,
правый или левый.
Рассматриваются события:
A=«Хотя бы раз выбран левый путь»
B=«Левый путь выбран большее количество раз, чем правый»
C=«Два пешехода подряд выбрали один путь, а соседние с ними
    (если есть) — другой»
D=«Левый путь выбран один раз»
E=«Первый и последний пешеходы выбрали правый путь»
F=«Второй и третий пешеходы выбрали левый путь»
</source>
        <translation type="vanished">Four pedestrians come one after another to a fork in a road.
Each of them takes one of the two ways, right or left,
with equal probability.
Consider the events:
A=&quot;The left way is taken at least once&quot;
B=&quot;The left way is taken more often than the right one&quot;
C=&quot;Two pedestrians in a row take the same way, and those next to them
    (if any) take the other way&quot;
D=&quot;The left way is taken exactly once&quot;
E=&quot;The first and the last pedestrians take the right way&quot;
F=&quot;The second and the third pedestrians take the left way&quot;
</translation>
    </message>
    <message>
        <source>Игральный кубик подбрасывается 3 раза.
Рассматриваются события:
A=«Первый раз выпало число больше, чем во второй»
B=«Сумма выпавших очков равна 17»
C=«Все выпавшие числа — чётные»
D=«Все выпавшие числа одинаковые»
E=«Выпали две четверки и шестерка»
F=«Число, составленное из выпавших цифр в порядке появления, кратно 5»
</source>
        <translation type="vanished">A die is thrown 3 times.
Consider the events:
A=&quot;The first throw shows more points than the second&quot;
B=&quot;The points thrown sum to 17&quot;
C=&quot;All the numbers thrown are even&quot;
D=&quot;All the numbers thrown are equal&quot;
E=&quot;Two fours and a six are thrown&quot;
F=&quot;The number formed by the digits thrown, in order, is a multiple of 5&quot;
</translation>
    </message>
    <message>
        <source>Имеются по пять карточек соответственно с цифрами 1, 2, 3, 4, 5, 6, всего 30 карточек.
Последовательно с возвращением отбирают три карточки.
Рассматриваются события:
A=«На второй карточке число меньшее, чем на первой»
B=«Сумма чисел на трёх карточках равна 17»
C=«Числа на всех выбранных карточках чётные»
D=«Все выбранные числа одинаковые»
E=«Выбраны две четверки и шестерка»
F=«Последней выбрана карточка с цифрой 5»
</source>
        <translation type="vanished">There are five cards with each of the digits 1, 2, 3, 4, 5, 6, thirty cards in all.
Three cards are drawn one after another, with replacement.
Consider the events:
A=&quot;The number on the second card is less than that on the first&quot;
B=&quot;The numbers on the three cards sum to 17&quot;
C=&quot;The numbers on all the cards drawn are even&quot;
D=&quot;All the numbers drawn are equal&quot;
E=&quot;Two fours and a six are drawn&quot;
F=&quot;The last card drawn bears the digit 5&quot;
</translation>
    </message>
    <message>
        <source>В школьной библиотеке имеются 6 томов Дорбина.
Каждый из трёх учащихся прочитал по одному тому, выбирая их для чтения наудачу.
Рассматриваются события:
A=«Первый учащийся прочитал том с меньшим номером, чем второй»
B=«Сумма номеров томов равна 17»
C=«Все прочитанные тома имеют чётные номера»
D=«Все трое прочитали один и тот же том»
E=«Двое прочитали четвёртый том, а один — шестой»
F=«Последний учащийся прочитал пятый том»
</source>
        <translation type="vanished">A school library holds the 6 volumes of Dorbin&apos;s works.
Each of three pupils has read one volume, chosen at random.
Consider the events:
A=&quot;The first pupil has read a volume with a smaller number than the second&quot;
B=&quot;The numbers of the volumes read sum to 17&quot;
C=&quot;All the volumes read have even numbers&quot;
D=&quot;All three have read the same volume&quot;
E=&quot;Two have read the fourth volume and one the sixth&quot;
F=&quot;The last pupil has read the fifth volume&quot;
</translation>
    </message>
    <message>
        <source>Имеются три колоды карт по 36 листов. Из каждой из них
последовательно выбирают по одной карте.
Рассматриваются события:
A=«Выбрано ровно две карты крестовой масти»
B=«Выбрано подряд ровно две карты червонной масти»
C=«Первая и третья карты одной масти»
D=«Имеется хотя бы одна карта тёмной масти»
E=«Тёмная и красная масти чередуются»
F=«Из второй колоды выбрана карта виновой масти»
</source>
        <translation type="vanished">There are three packs of 36 cards. One card is drawn
from each of them in turn.
Consider the events:
A=&quot;Exactly two clubs are drawn&quot;
B=&quot;Exactly two hearts are drawn in a row&quot;
C=&quot;The first and the third cards are of the same suit&quot;
D=&quot;At least one card of a black suit is drawn&quot;
E=&quot;Black and red suits alternate&quot;
F=&quot;The card from the second pack is a spade&quot;
</translation>
    </message>
    <message>
        <source>В каждом из трех столбцов записано по 4 числа 1, 2, 3, 4.
Загадывается последовательно по одному числу из каждого столбца.
Рассматриваются события:
A=«Загаданы ровно две двойки»
B=«Загаданы подряд ровно две тройки»
C=«Числа из первого и третьего столбцов одинаковы»
D=«Среди загаданных чисел есть хотя бы одно чётное»
E=«Чётные и нечётные числа чередуются»
F=«Во втором столбце загадана четверка»
</source>
        <translation type="vanished">Each of three columns holds the 4 numbers 1, 2, 3, 4.
One number is picked from each column in turn.
Consider the events:
A=&quot;Exactly two twos are picked&quot;
B=&quot;Exactly two threes are picked in a row&quot;
C=&quot;The numbers from the first and the third columns are equal&quot;
D=&quot;At least one of the numbers picked is even&quot;
E=&quot;Even and odd numbers alternate&quot;
F=&quot;A four is picked in the second column&quot;
</translation>
    </message>
    <message>
        <source>Три пассажира, подошедших к остановке друг за другом, с равной возможностью
выбирают один из маршрутов №1, №2, №11, №22.
Рассматриваются события:
A=«Маршрут №2 выбран ровно два раза»
B=«Маршрут №11 выбран подряд ровно два раза»
C=«Первый и третий пассажиры выбрали одинаковый маршрут»
D=«Хотя бы один пассажир выбрал маршрут с чётным номером»
E=«Чётные и нечётные номера маршрутов чередуются»
F=«Второй пассажир выбрал маршрут №22»
</source>
        <translation type="vanished">Three passengers who come to a stop one after another each take,
with equal probability, one of the routes No. 1, No. 2, No. 11, No. 22.
Consider the events:
A=&quot;Route No. 2 is taken exactly twice&quot;
B=&quot;Route No. 11 is taken exactly twice in a row&quot;
C=&quot;The first and the third passengers take the same route&quot;
D=&quot;At least one passenger takes a route with an even number&quot;
E=&quot;Even and odd route numbers alternate&quot;
F=&quot;The second passenger takes route No. 22&quot;
</translation>
    </message>
    <message>
        <source>В каждой из 5 урн одинаковый состав шаров: 2*n белых и 3*n черных.
Из каждой урны последовательно выбирают по одному шару.
Рассматриваются события:
A=«Из 1-й и 3-й урн выбраны шары одного цвета»
B=«Шаров одного цвета больше, чем шаров другого цвета в 4 раза»
C=«Все шары одного цвета»
D=«Три шара одного цвета выбраны подряд, а соседние с ними
    (если есть) — другого цвета»
E=«Из 2-й и 5-й урн выбраны шары разных цветов»
F=«Чёрных шаров не менее трёх»
</source>
        <translation type="vanished">Each of 5 urns holds the same mixture of balls: 2n white and 3n black.
One ball is drawn from each urn in turn.
Consider the events:
A=&quot;The balls from the 1st and the 3rd urns are of the same colour&quot;
B=&quot;There are four times as many balls of one colour as of the other&quot;
C=&quot;All the balls are of the same colour&quot;
D=&quot;Three balls of the same colour are drawn in a row, and the balls next
    to them (if any) are of the other colour&quot;
E=&quot;The balls from the 2nd and the 5th urns are of different colours&quot;
F=&quot;At least 3 black balls are drawn&quot;
</translation>
    </message>
    <message>
        <source>На каждом из 5 станков производят болты и гайки в количественном
соотношении 2:3. Из продукции каждого станка последовательно
взято по одной детали.
Рассматриваются события:
A=«Детали 1-го и 3-го станков однородны»
B=«Деталей одного типа в четыре раза больше, чем деталей другого типа»
C=«Все детали одного типа»
D=«Три детали одного типа взяты подряд, а соседние с ними
    (если есть) — другого типа»
E=«Детали 2-го и 5-го станков разных типов»
F=«Гаек взято не менее 3-х»
</source>
        <translation type="vanished">Each of 5 machines makes bolts and nuts in the ratio 2:3.
One item is taken from the output of each machine in turn.
Consider the events:
A=&quot;The items from the 1st and the 3rd machines are of the same kind&quot;
B=&quot;There are four times as many items of one kind as of the other&quot;
C=&quot;All the items are of the same kind&quot;
D=&quot;Three items of the same kind are taken in a row, and the items next
    to them (if any) are of the other kind&quot;
E=&quot;The items from the 2nd and the 5th machines are of different kinds&quot;
F=&quot;At least 3 nuts are taken&quot;
</translation>
    </message>
    <message>
        <source>В команде из 15 человек шестеро имеют первый разряд, остальные — второй.
Для проверки на допинг на пяти последовательно проведенных соревнованиях
было отобрано по одному человеку, необязательно новому.
Рассматриваются события:
A=«На первом и третьем соревнованиях проверены спортсмены,
    имеющие одинаковый разряд»
B=«Спортсменов одного разряда проверено в 4 раза больше, чем другого»
C=«Все проверенные спортсмены имеют одинаковый разряд»
D=«Три спортсмена одного разряда проверены подряд, а соседние с ними
    (если есть) — другого разряда»
E=«На втором и пятом соревнованиях проверены спортсмены с
    разным разрядом»
F=«Проверено не менее трех второразрядников»
</source>
        <translation type="vanished">In a team of 15 athletes six hold the first grade and the rest the second.
For doping tests at five successive competitions one athlete was picked
each time, not necessarily a new one.
Consider the events:
A=&quot;The athletes tested at the first and the third competitions
    hold the same grade&quot;
B=&quot;Four times as many athletes of one grade are tested as of the other&quot;
C=&quot;All the athletes tested hold the same grade&quot;
D=&quot;Three athletes of the same grade are tested in a row, and those next
    to them (if any) hold the other grade&quot;
E=&quot;The athletes tested at the second and the fifth competitions
    hold different grades&quot;
F=&quot;At least three athletes of the second grade are tested&quot;
</translation>
    </message>
    <message>
        <source>Замок в камере хранения имеет 4 диска. На первом и четвёртом
дисках написаны буквы А, Б, В, Г, Д, Е, Ж, З. На втором и третьем
дисках имеются цифры 1, 2, 3, 4, 5.
Наудачу набирают комбинацию на 4-х дисках.
Рассматриваются события:
A=«Набраны одинаковые буквы»
B=«Имеется чётная цифра»
C=«Набраны разные цифры»
D=«Число на втором диске больше числа на третьем диске на единицу»
E=«Буква А набрана ровно на одном из буквенных дисков»
F=«На обоих буквенных дисках набрана буква Е»
</source>
        <translation type="vanished">A left-luggage locker has a lock with 4 discs. The first and the fourth
discs bear the letters a, b, c, d, e, f, g, h; the second and the third
the digits 1, 2, 3, 4, 5.
A combination is set on the 4 discs at random.
Consider the events:
A=&quot;The two letters are equal&quot;
B=&quot;At least one of the digits is even&quot;
C=&quot;The two digits are different&quot;
D=&quot;The digit on the second disc exceeds that on the third by one&quot;
E=&quot;Exactly one of the letters is a&quot;
F=&quot;Both letters are f&quot;
</translation>
    </message>
    <message>
        <source>Из цифр 1, 2, 3, 4, 5, 6, 7, 8 наугад составляют
четырёхзначное число, причём крайние цифры могут 
быть любые, а средние только от 1 до 5.
Рассматриваются события:
A=«Крайние цифры одинаковы»
B=«Вторая или третья цифра чётные»
C=«Вторая и третья цифры разные»
D=«Вторая цифра больше третьей на единицу»
E=«На крайних местах ровно одна единица»
F=«Обе крайние цифры — единицы»
</source>
        <translation type="vanished">A four-digit number is formed at random from the digits 1, 2, 3, 4, 5, 6, 7, 8:
the outer digits may be any of them, the middle ones
only 1 to 5.
Consider the events:
A=&quot;The outer digits are equal&quot;
B=&quot;The second or the third digit is even&quot;
C=&quot;The second and the third digits are different&quot;
D=&quot;The second digit exceeds the third by one&quot;
E=&quot;Exactly one of the outer digits is a one&quot;
F=&quot;Both outer digits are ones&quot;
</translation>
    </message>
    <message>
        <source>Чтобы доехать из посёлка в город, надо ехать до вокзала на автобусе
(маршруты 11, 22, 33, 44, 55, 66, 77, 88), а затем от вокзала до города на трамвае
(маршруты 1, 2, 3, 4, 5). Пусть путь был проделан туда и обратно,
причем маршруты выбирались наудачу.
Рассматриваются события:
A=«Маршруты автобусов совпадают»
B=«Хотя бы один из маршрутов трамвая — чётный»
C=«Выбраны разные маршруты трамвая»
D=«Номер прямого трамвая больше номера обратного трамвая на единицу»
E=«Автобус маршрута 11 выбран ровно один раз»
F=«Оба раза выбран автобус маршрута 77»
</source>
        <translation type="vanished">To get from the village to the town one takes a bus to the station (routes 11, 22, 33,
44, 55, 66, 77, 88) and then a tram from the station to the town (routes 1, 2, 3, 4, 5).
The journey is made there and back, each route
being chosen at random.
Consider the events:
A=&quot;The two bus routes coincide&quot;
B=&quot;At least one of the tram routes is even&quot;
C=&quot;The two tram routes are different&quot;
D=&quot;The tram route there exceeds the tram route back by one&quot;
E=&quot;Bus route 11 is taken exactly once&quot;
F=&quot;Bus route 77 is taken both times&quot;
</translation>
    </message>
    <message>
        <source>Для проведения социологических исследований выбрана группа лиц,
среди которых трое кандидатов наук, пятеро с высшим образованием (без
кандидатской степени), и двое только со средним образованием.
Три социолога независимо друг от друга проводят работу каждый
с одним человеком, выбирая его наудачу.
Рассматриваются события:
A=«Все трое выбранных имеют высшее образование без учёной степени»
B=«Двое выбранных имеют высшее образование без степени, а один — только среднее»
C=«Первый и третий социологи провели работу с людьми с разным образованием»
D=«Имеется не менее двух кандидатов наук»
E=«У выбранных людей образование не ниже высшего»
F=«Второй социолог провел работу с кандидатом наук»
</source>
        <translation type="vanished">For a sociological study a group of people is chosen: three of them
hold a doctorate, five a university degree without a doctorate,
and two have secondary education only.
Three sociologists, independently of one another, each work
with one person of the group, chosen at random.
Consider the events:
A=&quot;Each person chosen has a university degree without a doctorate&quot;
B=&quot;Two of them have a university degree without a doctorate and one has secondary education only&quot;
C=&quot;The first and the third sociologists work with people of different education&quot;
D=&quot;At least two of the people chosen hold a doctorate&quot;
E=&quot;Each person chosen has at least a university degree&quot;
F=&quot;The second sociologist works with a person holding a doctorate&quot;
</translation>
    </message>
    <message>
        <source>В туристическом городе имеются отели трёх категорий:
пятизвездочные (20%), четырехзвездочные (30%), трехзвездочные (50%).
Три туриста наудачу выбирали отель для временного проживания.
Рассматриваются события:
A=«Все туристы выбрали трехзвездочные отели»
B=«Два туриста живут в трёхзвездочных отелях, и один в пятизвездочном»
C=«Первый и третий туристы проживают в отелях разной категории»
D=«Не менее двух туристов выбрали четырехзвездочные отели»
E=«Ни один турист не поселился в пятизвездочном отеле»
F=«Второй турист проживает в четырехзвездочном отеле»
</source>
        <translation type="vanished">A tourist town has hotels of three categories:
five-star (20%), four-star (30%) and three-star (50%).
Three tourists each choose a hotel at random.
Consider the events:
A=&quot;All the tourists choose three-star hotels&quot;
B=&quot;Two tourists stay in three-star hotels and one in a five-star hotel&quot;
C=&quot;The first and the third tourists stay in hotels of different categories&quot;
D=&quot;At least two tourists choose four-star hotels&quot;
E=&quot;No tourist stays in a five-star hotel&quot;
F=&quot;The second tourist stays in a four-star hotel&quot;
</translation>
    </message>
    <message>
        <source>На некотором перекрестке установлен светофор, сигналы которого 
повторяются периодически. При этом зеленый свет имеет продолжительность
18 секунд, красный - 30 секунд и желтый - 12 секунд. Три машины 
пересекли данный перекресток независимо друг от друга в случайные моменты времени.
Рассматриваются события:
A=«Все три машины подъехали к светофору при красном сигнале»
B=«Две машины попали под красный свет и одна — под жёлтый»
C=«Первая и третья машины подъехали к светофору под различные его сигналы»
D=«Не менее двух машин подъехали к светофору при зелёном сигнале»
E=«Ни одна из машин не подъехала к светофору при желтом сигнале»
F=«Вторая машина подъехала к светофору при зелёном сигнале»
</source>
        <translation type="vanished">At a crossroads there is a traffic light whose signals repeat
periodically: green lasts 18 seconds, red 30 seconds and yellow
12 seconds. Three cars reach the crossroads independently of one another
at random moments.
Consider the events:
A=&quot;Every car meets a red light&quot;
B=&quot;Two cars meet a red light and one a yellow light&quot;
C=&quot;The first and the third cars meet different signals&quot;
D=&quot;At least two cars meet a green light&quot;
E=&quot;No car meets a yellow light&quot;
F=&quot;The second car meets a green light&quot;
</translation>
    </message>
</context>
<context>
    <name>GradeCommand</name>
    <message>
        <source>список класса %1 не читается: %2</source>
        <translation type="vanished">the class list %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>в списке класса %1 нет столбца name</source>
        <translation type="vanished">the class list %1 has no name column</translation>
    </message>
    <message>
        <source>имя не указано</source>
        <translation>no name given</translation>
    </message>
    <message>
        <source>(поле пусто)</source>
        <translation>(empty field)</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Проверено</source>
        <translation>Verified</translation>
    </message>
    <message>
        <source>Заданий</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Попытки по заданиям</source>
        <translation>Attempts per task</translation>
    </message>
    <message>
        <source>Минут</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>С первой попытки: %1 из %2 (%3 %)</source>
        <translation>At the first attempt: %1 of %2 (%3 %)</translation>
    </message>
    <message>
        <source>Неправильных ответов нет.</source>
        <translation>No wrong answers.</translation>
    </message>
    <message>
        <source>Частые неправильные ответы:</source>
        <translation>Most common wrong answers:</translation>
    </message>
    <message>
        <source>%1 — раз: %2</source>
        <translation>%1 — times: %2</translation>
    </message>
    <message>
        <source>Задание не выдано.</source>
        <translation>No task posed.</translation>
    </message>
    <message>
        <source>Вероятность события %1. Ответ: %2</source>
        <translation>The probability of event %1. Answer: %2</translation>
    </message>
    <message>
        <source>Утверждения: %1.</source>
        <translation>Statements: %1.</translation>
    </message>
    <message>
        <source>Верные: %1.</source>
        <translation>True: %1.</translation>
    </message>
    <message>
        <source>ни одного</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Вероятности: %1.</source>
        <translation>Probabilities: %1.</translation>
    </message>
    <message>
        <source>Вопрос о «%1»: %2.</source>
        <translation>Question on “%1”: %2.</translation>
    </message>
    <message>
        <source>Сводка по классу</source>
        <translation>Class sheet</translation>
    </message>
    <message>
        <source>%1 · %2 · работ: %3, проверено: %4</source>
        <translation>%1 · %2 · works: %3, verified: %4</translation>
    </message>
    <message>
        <source>Не прочитаны:</source>
        <translation>Not read:</translation>
    </message>
    <message>
        <source>Задания</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Задания студентов и ответы</source>
        <translation>Students’ tasks and answers</translation>
    </message>
    <message>
        <source>%1 — вариант %2</source>
        <translation>%1 — variant %2</translation>
    </message>
    <message>
        <source>Стр. %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>%1 · сводка по классу</source>
        <translation>%1 · class sheet</translation>
    </message>
    <message>
        <source>ни одна работа не прочитана</source>
        <translation>no work could be read</translation>
    </message>
    <message>
        <source>таблица %1 не записана: %2</source>
        <translation>the table %1 was not written: %2</translation>
    </message>
    <message>
        <source>сводка %1 не записана: %2</source>
        <translation>the sheet %1 was not written: %2</translation>
    </message>
    <message>
        <source>Оценено работ: %1, проверено: %2</source>
        <translation>Works graded: %1, verified: %2</translation>
    </message>
    <message>
        <source>не записывается %1</source>
        <translation>not written: %1</translation>
    </message>
    <message>
        <source>проверить лично: %1</source>
        <translation>check in person: %1</translation>
    </message>
    <message>
        <source>Файл и отметки</source>
        <translation>File and marks</translation>
    </message>
    <message>
        <source>работа не сдана</source>
        <translation>no work handed in</translation>
    </message>
    <message>
        <source>копия работы: %1 (%2)</source>
        <translation>a copy of the work of %1 (%2)</translation>
    </message>
    <message>
        <source>начата под именем «%1»</source>
        <translation>begun under the name &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Студентов в списке: %1, не сдали работу: %2</source>
        <translation>Students on the list: %1, without a work handed in: %2</translation>
    </message>
    <message>
        <source>папка %1 не создана</source>
        <translation>the folder %1 could not be made</translation>
    </message>
    <message>
        <source>отчёт %1 не записан: %2</source>
        <translation>the report %1 was not written: %2</translation>
    </message>
    <message>
        <source>Ключ этого студента:</source>
        <translation>This student&apos;s key:</translation>
    </message>
    <message>
        <source>Ключ этого студента (свои числа: %1):</source>
        <translation>This student&apos;s key (own numbers: %1):</translation>
    </message>
</context>
<context>
    <name>InstanceText</name>
    <message>
        <source>Работа уже открыта в другой копии программы, и её окно показать не удалось. Здесь работа не открывается, чтобы не записать одну работу дважды; продолжайте в открытой копии или завершите её.</source>
        <translation>The work is already open in another copy of the program, and its window could not be shown. It is not opened here, so that one work is not written twice; go on in the open copy or end it.</translation>
    </message>
    <message>
        <source>В папку данных %1 ничего нельзя записать: работа не будет сохраняться. Чтобы она сохранялась, откройте папку для записи или запустите программу от имени её владельца.</source>
        <translation>Nothing can be written to the data folder %1: the work will not be saved. For it to be saved, make the folder writable or start the program as its owner.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation>Language of the interface</translation>
    </message>
    <message>
        <source>Язык будет изменён при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>problab: нет дисплея: запустите в графическом сеансе или с --report/--verify</source>
        <translation>problab: no display: start it in a graphical session, or with --report/--verify</translation>
    </message>
</context>
<context>
    <name>MainMenuText</name>
    <message>
        <source>&amp;Работа</source>
        <translation>&amp;Work</translation>
    </message>
    <message>
        <source>Новый вариант</source>
        <translation>New variant</translation>
    </message>
    <message>
        <source>Открыть работу…</source>
        <translation>Open work…</translation>
    </message>
    <message>
        <source>Открыть сохранённую работу: её файл, копию или отчёт в PDF с записью работы</source>
        <translation>Open a saved work: its file, a copy or a report PDF with the record of the work</translation>
    </message>
    <message>
        <source>Сохранить копию…</source>
        <translation>Save a copy…</translation>
    </message>
    <message>
        <source>Записать работу, как она есть, в файл по выбору</source>
        <translation>Write the work as it stands to a file of your choice</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Этап</source>
        <translation>&amp;Stage</translation>
    </message>
    <message>
        <source>Предыдущий этап</source>
        <translation>Previous stage</translation>
    </message>
    <message>
        <source>Следующий этап</source>
        <translation>Next stage</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Калькулятор</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Недавние работы</source>
        <translation>Recent works</translation>
    </message>
</context>
<context>
    <name>OpenWorkText</name>
    <message>
        <source>запись работы слишком велика</source>
        <translation>the record of the work is too large</translation>
    </message>
    <message>
        <source>запись работы в отчёте повреждена</source>
        <translation>the record of the work in the report is damaged</translation>
    </message>
    <message>
        <source>Открыть работу над вариантом %1 из файла?</source>
        <translation>Open the work on variant %1 from the file?</translation>
    </message>
    <message>
        <source>Начатая работа над вариантом %1 будет сохранена отдельным файлом в папке программы; её можно будет открыть снова.</source>
        <translation>The work begun on variant %1 will be saved as a file of its own in the program&apos;s folder; it can be opened again.</translation>
    </message>
    <message>
        <source>Сделанное в варианте %1 будет потеряно.</source>
        <translation>What was done in variant %1 will be lost.</translation>
    </message>
    <message>
        <source>Открыть работу</source>
        <translation>Open work</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Работу из файла %1 открыть нельзя: %2.</source>
        <translation>The work in the file %1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>в отчёте нет записи работы</source>
        <translation type="vanished">the report holds no record of the work</translation>
    </message>
    <message>
        <source>отчёт не читается (%1)</source>
        <translation>the report cannot be read (%1)</translation>
    </message>
    <message>
        <source>запись работы не сходится с её журналом: %1</source>
        <translation>the record of the work does not agree with its journal: %1</translation>
    </message>
    <message>
        <source>начатую работу не удалось сохранить отдельным файлом в %1, а без этого она была бы потеряна</source>
        <translation>the work begun could not be saved as a file of its own in %1, and without that it would be lost</translation>
    </message>
    <message>
        <source>в нём сохранено состояние этапа, которого не бывает</source>
        <translation>it holds a state of a stage that cannot occur</translation>
    </message>
    <message>
        <source>Работа или отчёт (*.json *.pdf)</source>
        <translation>Work or report (*.json *.pdf)</translation>
    </message>
    <message>
        <source>Сохранённая работа (*.json)</source>
        <translation>Saved work (*.json)</translation>
    </message>
    <message>
        <source>Отчёт (*.pdf)</source>
        <translation>Report (*.pdf)</translation>
    </message>
    <message>
        <source>Сохранить копию работы</source>
        <translation>Save a copy of the work</translation>
    </message>
    <message>
        <source>Работа, вариант %1.json</source>
        <translation>Work, variant %1.json</translation>
    </message>
    <message>
        <source>Не удалось записать копию работы %1: %2.</source>
        <translation>The copy of the work %1 could not be written: %2.</translation>
    </message>
    <message>
        <source>Нет недавних работ</source>
        <translation>No recent works</translation>
    </message>
    <message>
        <source>Очистить список</source>
        <translation>Clear the list</translation>
    </message>
</context>
<context>
    <name>Outputs</name>
    <message>
        <source>это файл сохранённой работы</source>
        <translation>it is the file of the saved work</translation>
    </message>
    <message>
        <source>это файл, который команда читает</source>
        <translation>it is a file the command reads</translation>
    </message>
</context>
<context>
    <name>Pace</name>
    <message>
        <source>журнал длится дольше, чем прошло до сохранения</source>
        <translation>the journal lasts longer than the time until the save</translation>
    </message>
    <message>
        <source>время в журнале идёт назад</source>
        <translation>the journal&apos;s time goes back</translation>
    </message>
    <message>
        <source>задание решено быстрее, чем его можно прочитать</source>
        <translation>a task solved faster than it can be read</translation>
    </message>
</context>
<context>
    <name>PdfRecordText</name>
    <message>
        <source>запись работы в отчёте повреждена</source>
        <translation>the report&apos;s record of the work is damaged</translation>
    </message>
    <message>
        <source>отчёт не помещается в памяти</source>
        <translation>the report does not fit in memory</translation>
    </message>
    <message>
        <source>отчёт повреждён или записан не полностью</source>
        <translation>the report is damaged or was not written whole</translation>
    </message>
    <message>
        <source>файл больше любого отчёта</source>
        <translation>the file is larger than any report</translation>
    </message>
    <message>
        <source>в отчёте нет записи работы</source>
        <translation>the report holds no record of the work</translation>
    </message>
    <message>
        <source>вложение больше допустимого</source>
        <translation>the attachment is larger than allowed</translation>
    </message>
    <message>
        <source>в отчёте несколько записей работы</source>
        <translation>the report holds more than one record of the work</translation>
    </message>
    <message>
        <source>отчёт зашифрован</source>
        <translation>the report is encrypted</translation>
    </message>
    <message>
        <source>отчёт записан не этой программой (в нём сжатые объекты)</source>
        <translation>the report was not written by this program (it holds packed objects)</translation>
    </message>
    <message>
        <source>не загружается модуль чтения PDF: %1</source>
        <translation>the module that reads PDF files does not load: %1</translation>
    </message>
</context>
<context>
    <name>Replay</name>
    <message>
        <source>до неё не был выбран вариант</source>
        <translation>no variant was chosen before it</translation>
    </message>
    <message>
        <source>второй выбор варианта</source>
        <translation>a second choice of a variant</translation>
    </message>
    <message>
        <source>работа записана не с начала</source>
        <translation>the work was not recorded from its start</translation>
    </message>
    <message>
        <source>задание на этапе, который заданий не выдаёт</source>
        <translation>a task on a stage that poses none</translation>
    </message>
    <message>
        <source>задание выдано на этапе, который не открыт</source>
        <translation>a task posed on a stage that is not open</translation>
    </message>
    <message>
        <source>задание выдано повторно</source>
        <translation>a task posed twice</translation>
    </message>
    <message>
        <source>генератор не там, где его оставила работа</source>
        <translation>the generator is not where the work left it</translation>
    </message>
    <message>
        <source>задание не то, что выдают правила</source>
        <translation>another task than the rules pose</translation>
    </message>
    <message>
        <source>генератор после задания не тот</source>
        <translation>the generator is not where the task leaves it</translation>
    </message>
    <message>
        <source>вопрос выбран там, где его не задают</source>
        <translation>a question drawn where none is asked</translation>
    </message>
    <message>
        <source>вопрос не тот, что выбран</source>
        <translation>another question than the one drawn</translation>
    </message>
    <message>
        <source>генератор после вопроса не тот</source>
        <translation>the generator is not where the question leaves it</translation>
    </message>
    <message>
        <source>проверка на этапе, который не открыт</source>
        <translation>a check on a stage that is not open</translation>
    </message>
    <message>
        <source>проверка на пройденном этапе</source>
        <translation>a check on a stage already passed</translation>
    </message>
    <message>
        <source>проверка до выдачи задания</source>
        <translation>a check before a task was posed</translation>
    </message>
    <message>
        <source>четвёртая попытка без нового задания</source>
        <translation>a fourth attempt without a new task</translation>
    </message>
    <message>
        <source>вопрос задан повторно без неверного значения</source>
        <translation>the question asked again without a wrong value</translation>
    </message>
    <message>
        <source>проверка без ответа</source>
        <translation>a check without its answer</translation>
    </message>
    <message>
        <source>на вопрос ответили при неверных отметках</source>
        <translation>the question answered with wrong ticks</translation>
    </message>
    <message>
        <source>ответ, который правила не оценивают</source>
        <translation>an answer the rules do not judge</translation>
    </message>
    <message>
        <source>значение не то, что даёт введённый текст</source>
        <translation>a value that the typed text does not give</translation>
    </message>
    <message>
        <source>проверено не то задание, что выдано</source>
        <translation>a check of another task than the one posed</translation>
    </message>
    <message>
        <source>оценка не та, что дают правила</source>
        <translation>another verdict than the rules give</translation>
    </message>
    <message>
        <source>номер попытки не тот, что даёт счёт</source>
        <translation>another attempt than the count gives</translation>
    </message>
    <message>
        <source>новое задание, когда оно не положено</source>
        <translation>a new task where none is due</translation>
    </message>
    <message>
        <source>новое задание до того, как попытки кончились</source>
        <translation>a new task before the attempts ran out</translation>
    </message>
    <message>
        <source>оставленное задание не то, что было выдано</source>
        <translation>the task left is not the one posed</translation>
    </message>
    <message>
        <source>запуск на этапе, который не открыт</source>
        <translation>a run on a stage that is not open</translation>
    </message>
    <message>
        <source>запуск без события</source>
        <translation>a run of no event</translation>
    </message>
    <message>
        <source>строк больше, чем задано</source>
        <translation>more rows than planned</translation>
    </message>
    <message>
        <source>строка не по порядку</source>
        <translation>a row out of order</translation>
    </message>
    <message>
        <source>счёт опытов не тот, что дают опыты</source>
        <translation>counts that the trials do not give</translation>
    </message>
    <message>
        <source>генератор после запуска не тот</source>
        <translation>the generator is not where the run leaves it</translation>
    </message>
    <message>
        <source>переход с этапа, который не открыт</source>
        <translation>a move from a stage that is not open</translation>
    </message>
    <message>
        <source>переход через этапы</source>
        <translation>a move over stages</translation>
    </message>
    <message>
        <source>переход дальше с непройденного этапа</source>
        <translation>going on from a stage not passed</translation>
    </message>
    <message>
        <source>переход за последний этап</source>
        <translation>a move past the last stage</translation>
    </message>
    <message>
        <source>запись неизвестного вида</source>
        <translation>an entry of no known kind</translation>
    </message>
    <message>
        <source>начальное состояние генератора не то, что у работы</source>
        <translation>another seed than the work&apos;s</translation>
    </message>
    <message>
        <source>такого варианта нет</source>
        <translation>no such variant</translation>
    </message>
    <message>
        <source>запись раньше предыдущей</source>
        <translation>an entry earlier than the one before it</translation>
    </message>
    <message>
        <source>вариант</source>
        <translation>the variant</translation>
    </message>
    <message>
        <source>начальное состояние генератора</source>
        <translation>the seed</translation>
    </message>
    <message>
        <source>студент</source>
        <translation>the student</translation>
    </message>
    <message>
        <source>текущий этап</source>
        <translation>the current stage</translation>
    </message>
    <message>
        <source>задание этапа</source>
        <translation>a stage&apos;s task</translation>
    </message>
    <message>
        <source>попытки этапа</source>
        <translation>a stage&apos;s attempts</translation>
    </message>
    <message>
        <source>пройден ли этап</source>
        <translation>whether a stage is passed</translation>
    </message>
    <message>
        <source>начат ли этап</source>
        <translation>whether a stage was reached</translation>
    </message>
    <message>
        <source>определение варианта изменено после начала работы</source>
        <translation>the definition of the variant was changed after the work began</translation>
    </message>
    <message>
        <source>определение варианта не читается</source>
        <translation>the definition of the variant cannot be read</translation>
    </message>
    <message>
        <source>вариант начат по другому определению, чем у этой программы</source>
        <translation>the variant was begun on another definition than this program&apos;s</translation>
    </message>
    <message>
        <source>правила работы не те, что в начале её журнала</source>
        <translation>the work&apos;s rules are not those at the start of its journal</translation>
    </message>
    <message>
        <source>правила работы не те, с которыми выдан код</source>
        <translation>the work&apos;s rules are not those its code was given under</translation>
    </message>
    <message>
        <source>работа начата, когда прежних правил уже не было</source>
        <translation>the work was begun after the earlier rules had been left</translation>
    </message>
    <message>
        <source>новые числа задания не те, что дают правила</source>
        <translation>the new numbers of the task are not the ones the rules draw</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <source>выполнено %1 %2 из 4</source>
        <translation type="vanished">%1 %2 of 4 done</translation>
    </message>
    <message>
        <source>задание</source>
        <translation type="vanished">task</translation>
    </message>
    <message>
        <source>задания</source>
        <translation type="vanished">tasks</translation>
    </message>
    <message>
        <source>заданий</source>
        <translation type="vanished">tasks</translation>
    </message>
    <message>
        <source>Работа выполнена успешно!</source>
        <translation>The work has been completed successfully!</translation>
    </message>
    <message>
        <source>работа не завершена (%1)</source>
        <translation>work not finished (%1)</translation>
    </message>
    <message>
        <source>Лабораторная работа по теории вероятностей</source>
        <translation>Laboratory work in probability theory</translation>
    </message>
    <message>
        <source>Студент:</source>
        <translation>Student:</translation>
    </message>
    <message>
        <source>не указан</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Группа:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>не указана</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Дата отчёта:</source>
        <translation>Report date:</translation>
    </message>
    <message>
        <source>Вариант:</source>
        <translation>Variant:</translation>
    </message>
    <message>
        <source>Итог:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>Начальное состояние генератора:</source>
        <translation>Initial state of the generator:</translation>
    </message>
    <message>
        <source>Условие задачи</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Время на задание: %1</source>
        <translation>Time on the task: %1</translation>
    </message>
    <message>
        <source>Этап не начат.</source>
        <translation>Stage not begun.</translation>
    </message>
    <message>
        <source>Этап пройден.</source>
        <translation>Stage passed.</translation>
    </message>
    <message>
        <source>Этап не пройден.</source>
        <translation>Stage not passed.</translation>
    </message>
    <message>
        <source>Использовано попыток: %1.</source>
        <translation>Attempts used: %1.</translation>
    </message>
    <message>
        <source>Записей в ходе работы нет.</source>
        <translation>No entries in the course of the work.</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Общее время работы: %1.</source>
        <translation>Total time of the work: %1.</translation>
    </message>
    <message>
        <source>Состояние генератора случайных чисел при выборе варианта: %1. С ним те же действия дают те же задания и те же серии опытов.</source>
        <translation>State of the random number generator when the variant was chosen: %1. With it the same actions give the same tasks and the same series of trials.</translation>
    </message>
    <message>
        <source>Задание %1</source>
        <translation type="vanished">Task %1</translation>
    </message>
    <message>
        <source>Этап %1</source>
        <translation type="vanished">Stage %1</translation>
    </message>
    <message>
        <source>%1 · вариант %2 · %3</source>
        <translation>%1 · variant %2 · %3</translation>
    </message>
    <message>
        <source>студент не указан</source>
        <translation>student not given</translation>
    </message>
    <message>
        <source>Стр. %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Отчёт о лабораторной работе, вариант %1</source>
        <translation>Laboratory work report, variant %1</translation>
    </message>
    <message>
        <source>Сведения для отчёта</source>
        <translation>Details for the report</translation>
    </message>
    <message>
        <source>Отчёт подписывается именем студента. Оно запоминается вместе с ходом работы и больше не спрашивается.</source>
        <translation>The report is signed with the student&apos;s name. It is kept with the course of the work and not asked again.</translation>
    </message>
    <message>
        <source>Фамилия и имя:</source>
        <translation>Surname and name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>не указан файл отчёта (--report ФАЙЛ.pdf)</source>
        <translation>no report file given (--report FILE.pdf)</translation>
    </message>
    <message>
        <source>нет файла сохранённой работы: %1</source>
        <translation>no saved work file: %1</translation>
    </message>
    <message>
        <source>файл сохранённой работы %1 нельзя прочитать: %2</source>
        <translation>the saved work file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>файл сохранённой работы %1 нельзя прочитать: в нём состояние этапа, которого не бывает</source>
        <translation>the saved work file %1 cannot be read: it holds a stage state that cannot occur</translation>
    </message>
    <message>
        <source>не удалось записать отчёт %1: %2</source>
        <translation>could not write the report %1: %2</translation>
    </message>
    <message>
        <source>Назначение:</source>
        <translation>Assigned:</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Попытки</source>
        <translation>Attempts</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>по коду задания %1</source>
        <translation>by the assignment code %1</translation>
    </message>
    <message>
        <source>по имени «%1» и дате %2</source>
        <translation>by the name &quot;%1&quot; and the date %2</translation>
    </message>
    <message>
        <source>отчёт нельзя записать в %1: это не новый файл отчёта</source>
        <translation type="vanished">the report cannot be written to %1: it is not a new report file</translation>
    </message>
    <message>
        <source>Решение задания:</source>
        <translation>The solution of the task:</translation>
    </message>
    <message>
        <source>выполнено %1 задание из 4</source>
        <translation>%1 of 4 tasks done</translation>
    </message>
    <message>
        <source>выполнено %1 задания из 4</source>
        <translation>%1 of 4 tasks done</translation>
    </message>
    <message>
        <source>выполнено %1 заданий из 4</source>
        <translation>%1 of 4 tasks done</translation>
    </message>
    <message>
        <source>отчёт нельзя записать в %1: это не новый файл отчёта (%2)</source>
        <translation>the report cannot be written to %1: it is not a new report file (%2)</translation>
    </message>
    <message>
        <source>в записи работы состояние этапа, которого не бывает</source>
        <translation>the work&apos;s record holds a stage state that cannot occur</translation>
    </message>
    <message>
        <source>страницы отчёта не читаются</source>
        <translation>the pages of the report cannot be read</translation>
    </message>
    <message>
        <source>страницы отчёта не те, что в записи</source>
        <translation>the pages of the report are not those of its record</translation>
    </message>
</context>
<context>
    <name>SessionText</name>
    <message>
        <source>недопустимое значение поля «%1»</source>
        <translation>invalid value of the field «%1»</translation>
    </message>
    <message>
        <source>это не файл сохранённой работы</source>
        <translation>this is not a saved work file</translation>
    </message>
    <message>
        <source>файл записан более новой версией программы</source>
        <translation>the file was written by a newer version of the program</translation>
    </message>
    <message>
        <source>файл не читается (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>файл слишком велик для сохранённой работы</source>
        <translation>the file is too large for a saved work</translation>
    </message>
    <message>
        <source>файл повреждён или записан не полностью</source>
        <translation>the file is damaged or incompletely written</translation>
    </message>
    <message>
        <source>%1 ч %2 мин</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 мин %2 с</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Сохранённая работа</source>
        <translation>Saved work</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>запись журнала неизвестного вида «%1»</source>
        <translation>a journal entry of no known kind &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Solution</name>
    <message>
        <source> — всего %1 %2</source>
        <translation> — %1 %2 in all</translation>
    </message>
    <message>
        <source>исход</source>
        <translation>outcome</translation>
    </message>
    <message>
        <source>исхода</source>
        <translation>outcomes</translation>
    </message>
    <message>
        <source>исходов</source>
        <translation>outcomes</translation>
    </message>
    <message>
        <source>P(%1) = |%1| / |Ω| = %2: %1 = %3</source>
        <translation>P(%1) = |%1| / |Ω| = %2: %1 = %3</translation>
    </message>
    <message>
        <source>P(%1) = сумма вероятностей исходов %1 = %2: %1 = %3</source>
        <translation>P(%1) = the sum of the probabilities of the outcomes of %1 = %2: %1 = %3</translation>
    </message>
    <message>
        <source>%1 — верно: каждый исход %2 входит в %3</source>
        <translation>%1 — true: every outcome of %2 is one of %3</translation>
    </message>
    <message>
        <source>%1 — неверно: исход %2 входит в %3, но не в %4</source>
        <translation>%1 — false: the outcome %2 is one of %3 but not of %4</translation>
    </message>
    <message>
        <source>%1 — верно: общих исходов нет</source>
        <translation>%1 — true: they have no outcome in common</translation>
    </message>
    <message>
        <source>%1 — неверно: общий исход %2</source>
        <translation>%1 — false: an outcome of both is %2</translation>
    </message>
    <message>
        <source>%1 — верно: P(%2%3) = %4 = P(%2)·P(%3) = %5·%6</source>
        <translation type="vanished">%1 — true: P(%2%3) = %4 = P(%2)·P(%3) = %5·%6</translation>
    </message>
    <message>
        <source>%1 — неверно: P(%2%3) = %4, а P(%2)·P(%3) = %5·%6</source>
        <translation type="vanished">%1 — false: P(%2%3) = %4, but P(%2)·P(%3) = %5·%6</translation>
    </message>
    <message>
        <source>Исходы: %1</source>
        <translation>Outcomes: %1</translation>
    </message>
    <message>
        <source>Это вероятность противоположного события</source>
        <translation>This is the probability of the opposite event</translation>
    </message>
    <message>
        <source>Это вероятность другого события (%1)</source>
        <translation type="vanished">This is the probability of another event (%1)</translation>
    </message>
    <message>
        <source>Это P(X)·P(Y), а события зависимы: P(XY) считают по исходам</source>
        <translation>This is P(X)·P(Y), but the events are dependent: count P(XY) from the outcomes</translation>
    </message>
    <message>
        <source>Это P(X) + P(Y), а события совместны: так считают объединение только несовместных событий</source>
        <translation>This is P(X) + P(Y), but the events are compatible: that sum gives the union of incompatible events only</translation>
    </message>
    <message>
        <source>Это вероятность пересечения, а не объединения</source>
        <translation>This is the probability of the intersection, not of the union</translation>
    </message>
    <message>
        <source>Это число исходов, а не вероятность: его делят на число всех исходов</source>
        <translation>This is a number of outcomes, not a probability: divide it by the number of all outcomes</translation>
    </message>
    <message>
        <source>Близко, но не точно: введите точное значение, например дробью</source>
        <translation>Close, but not exact: enter the exact value, for example as a fraction</translation>
    </message>
    <message>
        <source>%1: %2 — близко, но не точно: введите точное значение, например дробью</source>
        <translation>%1: %2 — close, but not exact: enter the exact value, for example as a fraction</translation>
    </message>
    <message>
        <source>Попытки кончились. Решение прежнего задания:</source>
        <translation>No attempts left. The solution of the task left:</translation>
    </message>
    <message>
        <source>P(%1) = сумма вероятностей исходов %1 = %2 = %3: %1 = %4</source>
        <translation>P(%1) = the sum of the probabilities of the outcomes of %1 = %2 = %3: %1 = %4</translation>
    </message>
    <message>
        <source>%1 и %2 несовместны: P(%1∪%2) = P(%1) + P(%2) = %3 + %4 = %5</source>
        <translation>%1 and %2 are incompatible: P(%1∪%2) = P(%1) + P(%2) = %3 + %4 = %5</translation>
    </message>
    <message>
        <source>%1 и %2 совместны: P(%1∪%2) = P(%1) + P(%2) − P(%1%2) = %3 + %4 − %5 = %6</source>
        <translation>%1 and %2 are compatible: P(%1∪%2) = P(%1) + P(%2) − P(%1%2) = %3 + %4 − %5 = %6</translation>
    </message>
    <message>
        <source>%1 — верно: P(%2%3) = %4 и P(%2)·P(%3) = %5·%6 = %7</source>
        <translation>%1 — true: P(%2%3) = %4 and P(%2)·P(%3) = %5·%6 = %7</translation>
    </message>
    <message>
        <source>%1 — неверно: P(%2%3) = %4, а P(%2)·P(%3) = %5·%6 = %7</source>
        <translation>%1 — false: P(%2%3) = %4, but P(%2)·P(%3) = %5·%6 = %7</translation>
    </message>
    <message>
        <source>Совпадает с P(%1): то ли событие вы считаете?</source>
        <translation>This equals P(%1): is that the event you are working out?</translation>
    </message>
    <message>
        <source>Это P(%1)·P(%2), а события зависимы: P(%1%2) считают по исходам</source>
        <translation>This is P(%1)·P(%2), and the events are dependent: P(%1%2) is counted from the outcomes</translation>
    </message>
    <message>
        <source>Вероятность не бывает меньше 0</source>
        <translation>A probability is never below 0</translation>
    </message>
    <message>
        <source>Вероятность не бывает больше 1</source>
        <translation>A probability is never above 1</translation>
    </message>
    <message>
        <source>Так выходит, если считать исходы равновероятными, а они не равновероятны: складывают вероятности исходов события</source>
        <translation>That is what outcomes taken as equally likely give, and they are not: add up the probabilities of the event&apos;s outcomes</translation>
    </message>
    <message>
        <source>Так выходит для «не меньше», а в событии сказано «ровно»</source>
        <translation>That is what &quot;at least&quot; gives, and the event says &quot;exactly&quot;</translation>
    </message>
    <message>
        <source>Так выходит при выборе с возвращением, а здесь выбирают без возвращения</source>
        <translation>That is what drawing with replacement gives, and here the draws are without replacement</translation>
    </message>
    <message>
        <source>Так выходит при выборе без возвращения, а здесь выбирают с возвращением</source>
        <translation>That is what drawing without replacement gives, and here the draws are with replacement</translation>
    </message>
    <message>
        <source>На один исход больше или меньше, чем в событии: пересчитайте его исходы</source>
        <translation>One outcome more or fewer than the event has: count its outcomes again</translation>
    </message>
    <message>
        <source>Это число исходов события, а не вероятность: складывают вероятности его исходов</source>
        <translation>This is the number of the event&apos;s outcomes, not a probability: add up the probabilities of its outcomes</translation>
    </message>
    <message>
        <source>События названы новыми буквами: условие над этапами показывает, какое событие теперь какой буквой</source>
        <translation>The events have new letters: the problem text above the stages shows which event each letter now names</translation>
    </message>
    <message>
        <source>|%1| = %2: сосчитано перебором всех исходов</source>
        <translation>|%1| = %2: counted by going through all the outcomes</translation>
    </message>
    <message>
        <source>|%1| = |Ω| − |не %1| = %2 − %3 = %4</source>
        <translation>|%1| = |Ω| − |not %1| = %2 − %3 = %4</translation>
    </message>
    <message>
        <source>|Ω| = %1; исходы не равновероятны</source>
        <translation>|Ω| = %1; the outcomes are not equally likely</translation>
    </message>
    <message>
        <source>|Ω| = %1 способов вынуть шары, если различать и шары одного цвета</source>
        <translation>|Ω| = %1 ways to draw the balls, telling apart even the balls of one colour</translation>
    </message>
    <message>
        <source>Без учёта порядка: P(%1) = %2 / %3 = %4</source>
        <translation>Order not counted: P(%1) = %2 / %3 = %4</translation>
    </message>
    <message>
        <source>Для нового задания числа и буквы событий выбраны заново: условие над этапами показывает их</source>
        <translation>For the new task the numbers and the events&apos; letters are drawn anew: the problem text above the stages shows them</translation>
    </message>
</context>
<context>
    <name>TAboutDlg</name>
    <message>
        <source>О программе</source>
        <translation>About ProbLab</translation>
    </message>
    <message>
        <source>ProbLab — лабораторная работа по теории вероятностей</source>
        <translation>ProbLab, a laboratory work on probability theory</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Начальное значение генератора: %1</source>
        <translation>Seed of the generator: %1</translation>
    </message>
    <message>
        <source>Вариант назначен по имени «%1» на %2</source>
        <translation>Variant assigned by the name &quot;%1&quot; for %2</translation>
    </message>
    <message>
        <source>ProbLab — свободная программа: её можно распространять и изменять на условиях Стандартной общественной лицензии GNU (GNU GPL) версии 3 или, по вашему выбору, любой более поздней версии. Программа распространяется без каких-либо гарантий.</source>
        <translation>ProbLab is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with absolutely no warranty.</translation>
    </message>
    <message>
        <source>О программе: версия, лицензия, начальное значение генератора</source>
        <translation>About the program: version, licence, the generator&apos;s seed</translation>
    </message>
    <message>
        <source>Значок программы</source>
        <translation>The program&apos;s icon</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Ошибка</source>
        <translation type="vanished">Error</translation>
    </message>
    <message>
        <source>Внутренняя ошибка программы</source>
        <translation type="vanished">Internal error of the program</translation>
    </message>
</context>
<context>
    <name>TCalcProbDialg</name>
    <message>
        <source>событие</source>
        <translation>event</translation>
    </message>
    <message>
        <source>Вычислите вероятность события %1 
и введите ответ в виде арифметического выражения
или в виде рациональной дроби</source>
        <translation>Compute the probability of the event %1
and type the answer as an arithmetic expression
or as a fraction</translation>
    </message>
    <message>
        <source>Неправильный ответ: </source>
        <translation type="vanished">Wrong answer: </translation>
    </message>
    <message>
        <source>Правильный ответ: </source>
        <translation type="vanished">Right answer: </translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Ответ на прежнее задание: %1</source>
        <translation>Answer to the previous task: %1</translation>
    </message>
    <message>
        <source>Новое задание: вероятность события %1</source>
        <translation>New task: the probability of event %1</translation>
    </message>
    <message>
        <source>неправильный ответ</source>
        <translation>wrong answer</translation>
    </message>
    <message>
        <source>&lt;p&gt;Вычислить вероятность события %1.&lt;/p&gt;&lt;p&gt;Ответ: %2&lt;/p&gt;</source>
        <translation>&lt;p&gt;Compute the probability of event %1.&lt;/p&gt;&lt;p&gt;Answer: %2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>поле пусто</source>
        <translation>the field is empty</translation>
    </message>
    <message>
        <source>неправильный ответ. %1</source>
        <translation>wrong answer. %1</translation>
    </message>
</context>
<context>
    <name>TExprField</name>
    <message>
        <source>Введите дробь или выражение, например 5/16 или 1-(1/2)^4</source>
        <translation>Enter a fraction or an expression, for example 5/16 or 1-(1/2)^4</translation>
    </message>
    <message>
        <source>не проверено: поле пусто</source>
        <translation>not checked: the field is empty</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Калькулятор</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>равно</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>Предыдущие  выражения </source>
        <translation>Previous expressions</translation>
    </message>
    <message>
        <source>Предыдущие выражения</source>
        <translation>Previous expressions</translation>
    </message>
    <message>
        <source>Выражение</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>%1/%2 = %3</source>
        <translation>%1/%2 = %3</translation>
    </message>
    <message>
        <source>Очистить выражение</source>
        <translation>Clear the expression</translation>
    </message>
    <message>
        <source>Стереть последний символ</source>
        <translation>Delete the last character</translation>
    </message>
    <message>
        <source>%1, результат: %2</source>
        <translation>%1, result: %2</translation>
    </message>
</context>
<context>
    <name>TGraphFreqDialog</name>
    <message>
        <source>Событие %1</source>
        <translation>Event %1</translation>
    </message>
    <message>
        <source>Событие</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Обновлять</source>
        <translation type="vanished">Refresh</translation>
    </message>
    <message>
        <source>Управляет сохранением результатов предыдущих результатов на графике</source>
        <translation type="vanished">Whether the results of earlier runs stay on the chart</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Укажите здесь, для каких объемов выборок надо посчитать частоту</source>
        <translation>Give here the sample sizes to compute the frequency for</translation>
    </message>
    <message>
        <source>Объем</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Зависимость частоты от числа экспериментов</source>
        <translation>Frequency against the number of trials</translation>
    </message>
    <message>
        <source>Количество опытов</source>
        <translation type="vanished">Number of trials</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>%1 (вариант %2), запуск %3</source>
        <translation>%1 (variant %2), run %3</translation>
    </message>
    <message>
        <source>%1, запуск %2</source>
        <translation>%1, run %2</translation>
    </message>
    <message>
        <source>n = %1
событие %2: %3 %4
частота %5</source>
        <translation>n = %1
event %2: %3 %4
frequency %5</translation>
    </message>
    <message>
        <source>раз</source>
        <translation>time</translation>
    </message>
    <message>
        <source>раза</source>
        <translation>times</translation>
    </message>
    <message>
        <source>P(%1) = %2</source>
        <translation>P(%1) = %2</translation>
    </message>
    <message>
        <source>Вариант %1. Задание 1: частота события %2 и число опытов</source>
        <translation>Variant %1. Task 1: the frequency of event %2 and the number of trials</translation>
    </message>
    <message>
        <source>вариант-%1-задание-1</source>
        <translation>variant-%1-task-1</translation>
    </message>
    <message>
        <source>Запуск остановлен: готово строк %1 из %2</source>
        <translation>Run stopped: %1 of %2 rows done</translation>
    </message>
    <message>
        <source>Событие %1, вероятность P(%1) = %2</source>
        <translation>Event %1, probability P(%1) = %2</translation>
    </message>
    <message>
        <source>Наступило</source>
        <translation>Occurred</translation>
    </message>
    <message>
        <source>На графике уже %1 кривых, больше он не вмещает. Отметьте «Обновлять», чтобы следующий опыт начал график заново.</source>
        <translation type="vanished">The chart already holds %1 curves and takes no more. Tick “Refresh” so that the next run starts the chart afresh.</translation>
    </message>
    <message>
        <source>Новый запуск</source>
        <translation>A new run</translation>
    </message>
    <message>
        <source>заменяет прежние</source>
        <translation>replaces the earlier ones</translation>
    </message>
    <message>
        <source>Новый запуск заменяет прежние</source>
        <translation>A new run replaces the earlier ones</translation>
    </message>
    <message>
        <source>На графике остаются только кривые нового запуска</source>
        <translation>Only the curves of the new run stay on the chart</translation>
    </message>
    <message>
        <source>добавляется к прежним</source>
        <translation>is added to the earlier ones</translation>
    </message>
    <message>
        <source>Новый запуск добавляется к прежним</source>
        <translation>A new run is added to the earlier ones</translation>
    </message>
    <message>
        <source>Кривые прежних запусков остаются на графике рядом с новыми</source>
        <translation>The curves of earlier runs stay on the chart beside the new ones</translation>
    </message>
    <message>
        <source>Число запусков</source>
        <translation>Number of runs</translation>
    </message>
    <message>
        <source>Сколько запусков рисует кнопка рядом, от 2 до %1</source>
        <translation>How many runs the button beside draws, 2 to %1</translation>
    </message>
    <message>
        <source>Много запусков сразу: тонкие линии сходятся к вероятности</source>
        <translation>Many runs at once: the thin lines close in on the probability</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>запуск</source>
        <translation>run</translation>
    </message>
    <message>
        <source>запуска</source>
        <translation>runs</translation>
    </message>
    <message>
        <source>запусков</source>
        <translation>runs</translation>
    </message>
    <message>
        <source>ещё %1 %2</source>
        <translation type="vanished">%1 more %2</translation>
    </message>
    <message>
        <source>ещё %1</source>
        <translation>and %1</translation>
    </message>
</context>
<context>
    <name>TInclusionDialog</name>
    <message>
        <source> влечет </source>
        <translation type="vanished"> implies </translation>
    </message>
    <message>
        <source>Отметьте правильные утверждения</source>
        <translation type="vanished">Tick the true statements</translation>
    </message>
    <message>
        <source>Неверное утверждение: </source>
        <translation type="vanished">Wrong statement: </translation>
    </message>
    <message>
        <source>Неправильно вычислены вероятности</source>
        <translation type="vanished">The probabilities are computed wrongly</translation>
    </message>
    <message>
        <source>Правильный ответ</source>
        <translation type="vanished">Right answer</translation>
    </message>
    <message>
        <source>%1 влечет %2</source>
        <translation>%1 implies %2</translation>
    </message>
    <message>
        <source>%1 влечет %2, так как P(%1%2) = P(%1)</source>
        <translation>%1 implies %2, since P(%1%2) = P(%1)</translation>
    </message>
    <message>
        <source>Отметьте правильные утверждения. Каждая проверка с ошибкой, в отметках или в вероятностях, расходует одну из трёх попыток.</source>
        <translation>Mark the true statements. Every check with a mistake, in the marks or in the probabilities, uses one of the three attempts.</translation>
    </message>
</context>
<context>
    <name>TIncompatSimDialog</name>
    <message>
        <source> несовместно с </source>
        <translation type="vanished"> is incompatible with </translation>
    </message>
    <message>
        <source>Частота %1</source>
        <translation>Frequency of %1</translation>
    </message>
    <message>
        <source>Частота %1U%2</source>
        <translation type="vanished">Frequency of %1U%2</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation type="vanished">Run</translation>
    </message>
    <message>
        <source>Объем</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Частота W</source>
        <translation>Frequency W</translation>
    </message>
    <message>
        <source>Частота WUW</source>
        <translation>Frequency WUW</translation>
    </message>
    <message>
        <source>%1 несовместно с %2</source>
        <translation>%1 is incompatible with %2</translation>
    </message>
    <message>
        <source>Частота %1∪%2</source>
        <translation>Frequency of %1∪%2</translation>
    </message>
</context>
<context>
    <name>TIncompatibleDialog</name>
    <message>
        <source> несовместно с </source>
        <translation type="vanished"> is incompatible with </translation>
    </message>
    <message>
        <source>Отметьте пары несовместных событий</source>
        <translation type="vanished">Tick the pairs of incompatible events</translation>
    </message>
    <message>
        <source>Неверное утверждение: </source>
        <translation type="vanished">Wrong statement: </translation>
    </message>
    <message>
        <source>Правильный ответ</source>
        <translation type="vanished">Right answer</translation>
    </message>
    <message>
        <source>Неверно вычислены вероятности</source>
        <translation type="vanished">The probabilities are computed wrongly</translation>
    </message>
    <message>
        <source>%1 несовместно с %2</source>
        <translation>%1 is incompatible with %2</translation>
    </message>
    <message>
        <source>%1 и %2 несовместны: P(%1%2) = 0</source>
        <translation>%1 and %2 are incompatible: P(%1%2) = 0</translation>
    </message>
    <message>
        <source>Отметьте пары несовместных событий. Каждая проверка с ошибкой, в отметках или в вероятностях, расходует одну из трёх попыток.</source>
        <translation>Mark the pairs of incompatible events. Every check with a mistake, in the marks or in the probabilities, uses one of the three attempts.</translation>
    </message>
</context>
<context>
    <name>TIndependenceDialog</name>
    <message>
        <source> не зависит от </source>
        <translation type="vanished"> is independent of </translation>
    </message>
    <message>
        <source>Отметьте все пары независимых событий</source>
        <translation type="vanished">Tick every pair of independent events</translation>
    </message>
    <message>
        <source>Отметьте, если утверждение верно</source>
        <translation>Tick if the statement is true</translation>
    </message>
    <message>
        <source>Введите вероятность пересечения</source>
        <translation>Type the probability of the intersection</translation>
    </message>
    <message>
        <source>Неверное утверждение: </source>
        <translation type="vanished">Wrong statement: </translation>
    </message>
    <message>
        <source>Неверно вычислена вероятность: </source>
        <translation type="vanished">Wrongly computed probability: </translation>
    </message>
    <message>
        <source>Правильный ответ</source>
        <translation>Right answer</translation>
    </message>
    <message>
        <source>%1 не зависит от %2</source>
        <translation>%1 is independent of %2</translation>
    </message>
    <message>
        <source>%1 и %2 независимы: P(%1%2) = P(%1)·P(%2) = %3</source>
        <translation>%1 and %2 are independent: P(%1%2) = P(%1)·P(%2) = %3</translation>
    </message>
    <message>
        <source>неправильный ответ</source>
        <translation>wrong answer</translation>
    </message>
    <message>
        <source>Введено P(XY)</source>
        <translation>P(XY) entered</translation>
    </message>
    <message>
        <source>поле пусто</source>
        <translation>the field is empty</translation>
    </message>
    <message>
        <source>Вероятность пересечения %1</source>
        <translation>Probability of the intersection %1</translation>
    </message>
    <message>
        <source>Отметьте все пары независимых событий и для каждой пары введите P(XY), также для зависимых. Каждая проверка с ошибкой расходует одну из трёх попыток.</source>
        <translation>Mark all pairs of independent events and enter P(XY) for every pair, the dependent ones too. Every check with a mistake uses one of the three attempts.</translation>
    </message>
    <message>
        <source>неправильный ответ. %1</source>
        <translation>wrong answer. %1</translation>
    </message>
</context>
<context>
    <name>TIndependenceSimDialog</name>
    <message>
        <source>Показать результаты</source>
        <translation>Show the results</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>График зависимости частоты от числа опытов</source>
        <translation>Frequency against the number of trials</translation>
    </message>
    <message>
        <source>Количество опытов</source>
        <translation type="vanished">Number of trials</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation type="vanished">Frequency</translation>
    </message>
    <message>
        <source> независимо от </source>
        <translation type="vanished"> is independent of </translation>
    </message>
    <message>
        <source> зависимо с </source>
        <translation type="vanished"> depends on </translation>
    </message>
    <message>
        <source>Частота %1</source>
        <translation>Frequency of %1</translation>
    </message>
    <message>
        <source>Усл. частота %1 отн. %2</source>
        <translation>Cond. frequency of %1 given %2</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation type="vanished">Run</translation>
    </message>
    <message>
        <source>Объем</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Частота W</source>
        <translation>Frequency W</translation>
    </message>
    <message>
        <source>Усл. частота W отн. W</source>
        <translation>Cond. frequency W given W</translation>
    </message>
    <message>
        <source>%1 независимо от %2</source>
        <translation>%1 is independent of %2</translation>
    </message>
    <message>
        <source>%1 зависимо с %2</source>
        <translation type="vanished">%1 depends on %2</translation>
    </message>
    <message>
        <source>Вариант %1. Задание 4: %2; частоты и условные частоты</source>
        <translation>Variant %1. Task 4: %2; frequencies and conditional frequencies</translation>
    </message>
    <message>
        <source>вариант-%1-задание-4</source>
        <translation>variant-%1-task-4</translation>
    </message>
    <message>
        <source>раз</source>
        <translation>time</translation>
    </message>
    <message>
        <source>раза</source>
        <translation>times</translation>
    </message>
    <message>
        <source>n = %1
событие %2: %3 %4
частота %5</source>
        <translation>n = %1
event %2: %3 %4
frequency %5</translation>
    </message>
    <message>
        <source>n = %1
опытов с событием %2: %3, из них с %4: %5
частота %6</source>
        <translation>n = %1
trials with event %2: %3, of them with %4: %5
frequency %6</translation>
    </message>
    <message>
        <source>P(%1) = %2</source>
        <translation>P(%1) = %2</translation>
    </message>
    <message>
        <source>P(%1|%2) = %3</source>
        <translation>P(%1|%2) = %3</translation>
    </message>
    <message>
        <source>%1 зависит от %2</source>
        <translation>%1 depends on %2</translation>
    </message>
</context>
<context>
    <name>TInlcusionsSimDialog</name>
    <message>
        <source>Утверждение</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Таблица частот</source>
        <translation>Table of frequencies</translation>
    </message>
    <message>
        <source>Добавить строку</source>
        <translation>Add a row</translation>
    </message>
    <message>
        <source>Удалить строку</source>
        <translation>Delete the row</translation>
    </message>
    <message>
        <source>Объем</source>
        <translation>Size</translation>
    </message>
    <message>
        <source> влечет </source>
        <translation type="vanished"> implies </translation>
    </message>
    <message>
        <source>Частота %1</source>
        <translation>Frequency of %1</translation>
    </message>
    <message>
        <source>Частота W</source>
        <translation>Frequency W</translation>
    </message>
    <message>
        <source>%1 влечет %2</source>
        <translation>%1 implies %2</translation>
    </message>
    <message>
        <source>Запуск остановлен: готово строк %1 из %2</source>
        <translation>Run stopped: %1 of %2 rows done</translation>
    </message>
    <message>
        <source>В таблице уже %1 строк, больше строк в ней не бывает.</source>
        <translation>The table already has %1 rows, the most it can have.</translation>
    </message>
    <message>
        <source>Частоты и вероятности</source>
        <translation>Frequencies and probabilities</translation>
    </message>
    <message>
        <source>Количество опытов</source>
        <translation type="vanished">Number of trials</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation type="vanished">Frequency</translation>
    </message>
    <message>
        <source>P(%1) = %2</source>
        <translation>P(%1) = %2</translation>
    </message>
    <message>
        <source>P(%1∪%2) = %3</source>
        <translation>P(%1∪%2) = %3</translation>
    </message>
    <message>
        <source>Вариант %1. Задание %2: %3; частоты и вероятности</source>
        <translation>Variant %1. Task %2: %3; frequencies and probabilities</translation>
    </message>
    <message>
        <source>вариант-%1-задание-%2</source>
        <translation>variant-%1-task-%2</translation>
    </message>
    <message>
        <source>условие ни разу не наступило</source>
        <translation>the condition never occurred</translation>
    </message>
</context>
<context>
    <name>TInputDialog</name>
    <message>
        <source>Введите вероятности событий</source>
        <translation>Type the probabilities of the events</translation>
    </message>
    <message>
        <source>Событие</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Событие </source>
        <translation type="vanished">Event </translation>
    </message>
    <message>
        <source>поле пусто</source>
        <translation>the field is empty</translation>
    </message>
    <message>
        <source>%1: %2 — правильный ответ</source>
        <translation>%1: %2 — right answer</translation>
    </message>
    <message>
        <source>%1: %2 — неправильный ответ</source>
        <translation>%1: %2 — wrong answer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Событие %1</source>
        <translation>Event %1</translation>
    </message>
    <message>
        <source>неправильный ответ</source>
        <translation>wrong answer</translation>
    </message>
</context>
<context>
    <name>TLineChart</name>
    <message>
        <source>Сохранить график</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png)</source>
        <translation type="vanished">PNG images (*.png)</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save the chart…</translation>
    </message>
    <message>
        <source>график.png</source>
        <translation type="vanished">chart.png</translation>
    </message>
    <message>
        <source>Не удалось сохранить график в файл %1: %2</source>
        <translation>Could not save the chart to the file %1: %2</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png);;Рисунок SVG (*.svg)</source>
        <translation>PNG picture (*.png);;SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Копировать график</source>
        <translation>Copy chart</translation>
    </message>
    <message>
        <source>Масштаб по данным</source>
        <translation>Scale to the data</translation>
    </message>
    <message>
        <source>Линии вероятностей</source>
        <translation>Probability lines</translation>
    </message>
    <message>
        <source>Полосы ±2 стандартные ошибки</source>
        <translation>Bands of ±2 standard errors</translation>
    </message>
    <message>
        <source>запись рисунка SVG не удалась</source>
        <translation>writing the SVG picture failed</translation>
    </message>
    <message>
        <source>график</source>
        <translation>chart</translation>
    </message>
    <message>
        <source>Приближать редкие события</source>
        <translation>Zoom in on rare events</translation>
    </message>
    <message>
        <source>Шкала частоты по полосе и данным, когда вероятность меньше 0,1 или больше 0,9</source>
        <translation>The frequency scale fits the band and the data when the probability is below 0.1 or above 0.9</translation>
    </message>
    <message>
        <source>Логарифмическая шкала объемов</source>
        <translation>Logarithmic scale of sizes</translation>
    </message>
    <message>
        <source>%1: нет точек</source>
        <translation>%1: no points</translation>
    </message>
    <message>
        <source>%1: последняя частота %2 при %3</source>
        <translation>%1: last frequency %2 at %3</translation>
    </message>
    <message>
        <source>других кривых: %1</source>
        <translation>other curves: %1</translation>
    </message>
    <message>
        <source>линия %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>График пуст</source>
        <translation>The chart is empty</translation>
    </message>
    <message>
        <source>шкала приближена</source>
        <translation>scale zoomed in</translation>
    </message>
    <message>
        <source>%1, шкала приближена</source>
        <translation>%1, scale zoomed in</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>%1M</source>
        <translation>%1M</translation>
    </message>
    <message>
        <source>%1G</source>
        <translation>%1G</translation>
    </message>
    <message>
        <source>Количество опытов</source>
        <translation>Number of trials</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Задание 1. Вероятность события и частота.</source>
        <translation>Task 1. The probability of an event and its frequency.</translation>
    </message>
    <message>
        <source>Задание 2. Изучение свойства монотонности.</source>
        <translation>Task 2. The monotonicity of probability.</translation>
    </message>
    <message>
        <source>Задание 3. Изучение свойства несовместности.</source>
        <translation>Task 3. Incompatible events.</translation>
    </message>
    <message>
        <source>Задание 4. Изучение свойства независимости.</source>
        <translation>Task 4. Independent events.</translation>
    </message>
    <message>
        <source>Вычисление вероятности события</source>
        <translation>Computing the probability of an event</translation>
    </message>
    <message>
        <source>Зависимость частоты от числа опытов</source>
        <translation>Frequency against the number of trials</translation>
    </message>
    <message>
        <source>Отношение включения событий</source>
        <translation>Inclusion of events</translation>
    </message>
    <message>
        <source>Свойство монотонности частот</source>
        <translation>Monotonicity of frequencies</translation>
    </message>
    <message>
        <source>Отношение несовместности событий</source>
        <translation>Incompatibility of events</translation>
    </message>
    <message>
        <source>Свойство сложения частот</source>
        <translation>Addition of frequencies</translation>
    </message>
    <message>
        <source>Отношение независимости событий</source>
        <translation>Independence of events</translation>
    </message>
    <message>
        <source>Свойство произведения частот</source>
        <translation>Product of frequencies</translation>
    </message>
    <message>
        <source>Выясните отношение между частотой и вероятностью.</source>
        <translation>Find out how frequency and probability are related.</translation>
    </message>
    <message>
        <source>Разберитесь со свойством монотонности вероятности</source>
        <translation type="vanished">Work out the monotonicity of probability</translation>
    </message>
    <message>
        <source>Установите аналогию в свойстве аддитивности частоты и вероятности</source>
        <translation type="vanished">Find the analogy between the additivity of frequency and of probability</translation>
    </message>
    <message>
        <source>Выясните смыст независимости событий</source>
        <translation type="vanished">Find out what independence of events means</translation>
    </message>
    <message>
        <source>Выясните смысл независимости событий</source>
        <translation type="vanished">Find out what independence of events means</translation>
    </message>
    <message>
        <source>Лабораторная работа по теории вероятностей - Выберите вариант.</source>
        <translation>Laboratory work on probability theory - choose a variant.</translation>
    </message>
    <message>
        <source>Лабораторная работа по теории вероятностей. Вариант %1</source>
        <translation>Laboratory work on probability theory. Variant %1</translation>
    </message>
    <message>
        <source>Выбрать вариант</source>
        <translation>Choose a variant</translation>
    </message>
    <message>
        <source>Завершение работы</source>
        <translation>End the work</translation>
    </message>
    <message>
        <source>Вызов калькулятора</source>
        <translation>Open the calculator</translation>
    </message>
    <message>
        <source>Выбор варианта</source>
        <translation>Choice of a variant</translation>
    </message>
    <message>
        <source>Переход к предыдущему этапу</source>
        <translation>Go to the previous stage</translation>
    </message>
    <message>
        <source>Переход к следующему этапу</source>
        <translation>Go to the next stage</translation>
    </message>
    <message>
        <source>Вызов калькулятора для вычислений с рациональными числами</source>
        <translation>Open the calculator for computing with rational numbers</translation>
    </message>
    <message>
        <source>Текст задачи</source>
        <translation>Problem text</translation>
    </message>
    <message>
        <source>Ход работы</source>
        <translation>Progress of the work</translation>
    </message>
    <message>
        <source>Работа выполнена успешно!</source>
        <translation>The work has been completed successfully!</translation>
    </message>
    <message>
        <source>Начните работу с кнопки выбора варианта</source>
        <translation>Begin the work with the variant button</translation>
    </message>
    <message>
        <source>Выполнено 0 заданий из 4</source>
        <translation type="vanished">0 of 4 tasks done</translation>
    </message>
    <message>
        <source>Выполнено %1 заданий из 4</source>
        <translation>%1 of 4 tasks done</translation>
    </message>
    <message>
        <source>Осталось %d попытки из 3</source>
        <translation type="vanished">%d of 3 attempts left</translation>
    </message>
    <message>
        <source>%d попытки из 3</source>
        <translation type="vanished">%d of 3 attempts</translation>
    </message>
    <message>
        <source>Осталось %1 попытки из 3</source>
        <translation>%1 of 3 attempts left</translation>
    </message>
    <message>
        <source>%1 попытки из 3</source>
        <translation type="vanished">%1 of 3 attempts</translation>
    </message>
    <message>
        <source>Выполнено %1 %2 из 4</source>
        <translation type="vanished">%1 %2 of 4 done</translation>
    </message>
    <message>
        <source>задание</source>
        <translation type="vanished">task</translation>
    </message>
    <message>
        <source>задания</source>
        <translation type="vanished">tasks</translation>
    </message>
    <message>
        <source>заданий</source>
        <translation type="vanished">tasks</translation>
    </message>
    <message>
        <source>Осталось %1 %2 из 3</source>
        <translation type="vanished">%1 %2 of 3 left</translation>
    </message>
    <message>
        <source>попытка</source>
        <translation>attempt</translation>
    </message>
    <message>
        <source>попытки</source>
        <translation>attempts</translation>
    </message>
    <message>
        <source>попыток</source>
        <translation>attempts</translation>
    </message>
    <message>
        <source>Начать работу над вариантом %1? Сделанное в варианте %2 будет потеряно.</source>
        <translation>Start work on variant %1? What has been done in variant %2 will be lost.</translation>
    </message>
    <message>
        <source>Начать вариант %1</source>
        <translation>Start variant %1</translation>
    </message>
    <message>
        <source>Предыдущие записи: %1</source>
        <translation>Earlier entries: %1</translation>
    </message>
    <message>
        <source>Сохранить отчёт…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Сохранить отчёт о работе в PDF</source>
        <translation>Save the report of the work as PDF</translation>
    </message>
    <message>
        <source>Напечатать отчёт о работе</source>
        <translation>Print the report of the work</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Завершить работу?</source>
        <translation>End the work?</translation>
    </message>
    <message>
        <source>Завершить работу</source>
        <translation>End the work</translation>
    </message>
    <message>
        <source>Ход работы сохранён: при следующем запуске её можно будет продолжить.</source>
        <translation>The course of the work is saved: it can be continued at the next start.</translation>
    </message>
    <message>
        <source>в нём сохранено состояние этапа, которого не бывает</source>
        <translation>it holds a stage state that cannot occur</translation>
    </message>
    <message>
        <source>Найдена незавершённая работа: вариант %1, %2.</source>
        <translation>Unfinished work found: variant %1, %2.</translation>
    </message>
    <message>
        <source>Сохранена %1.</source>
        <translation>Saved %1.</translation>
    </message>
    <message>
        <source>Продолжить работу</source>
        <translation>Continue the work</translation>
    </message>
    <message>
        <source>Начать заново</source>
        <translation>Start afresh</translation>
    </message>
    <message>
        <source>Сохранённую работу продолжить нельзя: %1.</source>
        <translation>The saved work cannot be continued: %1.</translation>
    </message>
    <message>
        <source>Файл %1 убрать не удалось; новая работа будет записана на его место.</source>
        <translation>The file %1 could not be moved aside; the new work will be written in its place.</translation>
    </message>
    <message>
        <source>Файл отложен как %1.</source>
        <translation>The file has been set aside as %1.</translation>
    </message>
    <message>
        <source>Работа начинается заново.</source>
        <translation>The work starts afresh.</translation>
    </message>
    <message>
        <source>Не удалось сохранить ход работы в %1: %2. Работа продолжается, но при сбое сделанное после этого будет потеряно.</source>
        <translation>Could not save the course of the work to %1: %2. The work goes on, but after a failure what is done from now on will be lost.</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Отчёт, вариант %1.pdf</source>
        <translation>Report, variant %1.pdf</translation>
    </message>
    <message>
        <source>Не удалось записать отчёт %1: %2.</source>
        <translation>Could not write the report %1: %2.</translation>
    </message>
    <message>
        <source>Отчёт, вариант %1</source>
        <translation>Report, variant %1</translation>
    </message>
    <message>
        <source>Итоги заданий</source>
        <translation>Results of the tasks</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Попытки</source>
        <translation>Attempts</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Задание %1</source>
        <translation type="vanished">Task %1</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Сдать работу…</source>
        <translation>Hand in…</translation>
    </message>
    <message>
        <source>Сдать работу: отчёт в PDF с записью хода работы внутри</source>
        <translation>Hand the work in: its report as a PDF with the record of the work inside</translation>
    </message>
    <message>
        <source>вариант-%1</source>
        <translation>variant-%1</translation>
    </message>
    <message>
        <source>Папка, в которую сдаётся работа</source>
        <translation>The folder the work is handed in to</translation>
    </message>
    <message>
        <source>Работа сдана: %1</source>
        <translation>The work is handed in: %1</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Не удалось сохранить ход работы в %1: %2.</source>
        <translation>Could not save the work to %1: %2.</translation>
    </message>
    <message>
        <source>Ход работы записать не удалось (%1). Завершить работу?</source>
        <translation>The work could not be written (%1). Quit?</translation>
    </message>
    <message>
        <source>Сохраните работу в другое место, чтобы сделанное не пропало.</source>
        <translation>Save the work elsewhere so that what you have done is not lost.</translation>
    </message>
    <message>
        <source>Сохранить в другое место…</source>
        <translation>Save elsewhere…</translation>
    </message>
    <message>
        <source>Завершить без сохранения</source>
        <translation>Quit without saving</translation>
    </message>
    <message>
        <source>Сохранить работу</source>
        <translation>Save the work</translation>
    </message>
    <message>
        <source>Сохранённая работа (*.json)</source>
        <translation>Saved work (*.json)</translation>
    </message>
    <message>
        <source>Выберите другое место: в %1 записать не удалось.</source>
        <translation>Choose another place: %1 could not be written.</translation>
    </message>
    <message>
        <source>Не удалось сохранить работу в %1: %2.</source>
        <translation>Could not save the work to %1: %2.</translation>
    </message>
    <message>
        <source>Не сохраняется</source>
        <translation>Not being saved</translation>
    </message>
    <message>
        <source>Условие задачи</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Выполнено %1 задание из 4</source>
        <translation>%1 of 4 tasks done</translation>
    </message>
    <message>
        <source>Выполнено %1 задания из 4</source>
        <translation>%1 of 4 tasks done</translation>
    </message>
    <message>
        <source>Осталась %1 попытка из 3</source>
        <translation>%1 of 3 attempts left</translation>
    </message>
    <message>
        <source>Осталось %1 попыток из 3</source>
        <translation>%1 of 3 attempts left</translation>
    </message>
    <message>
        <source>Разберитесь со свойством монотонности вероятности.</source>
        <translation>Work out the monotonicity of probability.</translation>
    </message>
    <message>
        <source>Установите аналогию в свойстве аддитивности частоты и вероятности.</source>
        <translation>Find the analogy between the additivity of frequency and of probability.</translation>
    </message>
    <message>
        <source>Выясните смысл независимости событий.</source>
        <translation>Find out what independence of events means.</translation>
    </message>
    <message>
        <source>(В файле варианта нет английского текста: условие дано по-русски.)</source>
        <translation>(The variant file has no English text: the problem is given in Russian.)</translation>
    </message>
    <message>
        <source>Предварительный просмотр…</source>
        <translation>Print preview…</translation>
    </message>
    <message>
        <source>Страницы отчёта, как они будут напечатаны</source>
        <translation>The report&apos;s pages as they will print</translation>
    </message>
    <message>
        <source>Этап пройден</source>
        <translation>Stage passed</translation>
    </message>
    <message>
        <source>Попытки кончились: решение прежнего задания — в ходе работы слева.</source>
        <translation>No attempts left: the worked solution of the task before is in the progress on the left.</translation>
    </message>
    <message>
        <source>Отчёт о работе уже записан; ход работы сохранён.</source>
        <translation>The report of the work has been written; the work is saved.</translation>
    </message>
    <message>
        <source>Отчёт о работе уже записан.</source>
        <translation>The report of the work has been written.</translation>
    </message>
    <message>
        <source>Предварительный просмотр отчёта</source>
        <translation>Print preview of the report</translation>
    </message>
    <message>
        <source>%1 (×%2)</source>
        <translation>%1 (×%2)</translation>
    </message>
</context>
<context>
    <name>TManualWindow</name>
    <message>
        <source>Руководство</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Текст руководства</source>
        <translation type="vanished">Text of the guide</translation>
    </message>
    <message>
        <source>Как выполнять работу: задания, ввод ответов, калькулятор, сохранение и сдача, клавиши</source>
        <translation>How to do the work: the tasks, typing answers, the calculator, saving and handing in, the keys</translation>
    </message>
</context>
<context>
    <name>TOneTrialPanel</name>
    <message>
        <source>Один опыт</source>
        <translation>One trial</translation>
    </message>
    <message>
        <source>Провести один опыт; если держать кнопку нажатой, опыты идут один за другим</source>
        <translation>Make one trial; hold the button down for one trial after another</translation>
    </message>
    <message>
        <source>Сначала</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>Обнулить счёт опытов</source>
        <translation>Set the count of trials back to zero</translation>
    </message>
    <message>
        <source>Выпало: —</source>
        <translation>Outcome: —</translation>
    </message>
    <message>
        <source>Наступили события: —</source>
        <translation type="vanished">Events that occurred: —</translation>
    </message>
    <message>
        <source>Выпало: %1</source>
        <translation>Outcome: %1</translation>
    </message>
    <message>
        <source>Не наступило ни одно из событий A–F</source>
        <translation type="vanished">None of the events A–F occurred</translation>
    </message>
    <message>
        <source>Наступили события: %1</source>
        <translation type="vanished">Events that occurred: %1</translation>
    </message>
    <message>
        <source>Опытов: %1, событие %2 наступило: %3, частота %4</source>
        <translation type="vanished">Trials: %1, event %2 occurred: %3, frequency %4</translation>
    </message>
    <message>
        <source>Наступили: —</source>
        <translation>Occurred: —</translation>
    </message>
    <message>
        <source>%1: %2 из %3, частота %4</source>
        <translation>%1: %2 of %3, frequency %4</translation>
    </message>
    <message>
        <source>Не наступило ни одно из A–F</source>
        <translation>None of A–F occurred</translation>
    </message>
    <message>
        <source>Наступили: %1</source>
        <translation>Occurred: %1</translation>
    </message>
</context>
<context>
    <name>TOutcomesView</name>
    <message>
        <source>Исходы опыта</source>
        <translation>Outcomes of the experiment</translation>
    </message>
    <message>
        <source>Событие:</source>
        <translation>Event:</translation>
    </message>
    <message>
        <source>Исходы: %1</source>
        <translation>Outcomes: %1</translation>
    </message>
    <message>
        <source>вероятность %1/%2</source>
        <translation>probability %1/%2</translation>
    </message>
    <message>
        <source>|%1| = %2 из |Ω| = %3, P(%1) = %4</source>
        <translation>|%1| = %2 of |Ω| = %3, P(%1) = %4</translation>
    </message>
    <message>
        <source>исходов %1: %2 из %3, P(%1) = %4</source>
        <translation>outcomes of %1: %2 of %3, P(%1) = %4</translation>
    </message>
    <message>
        <source>Показаны первые %1 исходов из %2.</source>
        <translation>The first %1 outcomes of %2 are shown.</translation>
    </message>
    <message>
        <source>входит в %1</source>
        <translation>belongs to %1</translation>
    </message>
    <message>
        <source>не входит в %1</source>
        <translation>does not belong to %1</translation>
    </message>
    <message>
        <source>Отмечены исходы события %1; их число и P(%1) даются после этапа, который их спрашивает</source>
        <translation>The outcomes of %1 are marked; their number and P(%1) are given once the stage that asks for them is passed</translation>
    </message>
</context>
<context>
    <name>TProblemsDlg</name>
    <message>
        <source>Студент:</source>
        <translation>Student:</translation>
    </message>
    <message>
        <source>Назначен вариант %1 (по имени и дате %2)</source>
        <translation>Variant %1 assigned (by the name and the date %2)</translation>
    </message>
    <message>
        <source>Выбор варианта</source>
        <translation>Choice of a variant</translation>
    </message>
    <message>
        <source>Варианты</source>
        <translation>Variants</translation>
    </message>
    <message>
        <source>Вариант %1: </source>
        <translation>Variant %1: </translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Фамилия И. О., группа</source>
        <translation>Surname, initials, group</translation>
    </message>
    <message>
        <source>Имя студента и дата назначают вариант; с пустым полем вариант выбирается свободно</source>
        <translation>The student&apos;s name and the date assign the variant; with the field empty the variant is chosen freely</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Код задания:</source>
        <translation>Assignment code:</translation>
    </message>
    <message>
        <source>XXXX-XXXX-XXXX</source>
        <translation>XXXX-XXXX-XXXX</translation>
    </message>
    <message>
        <source>Код из списка группы; вместе с именем он назначает вариант</source>
        <translation>The code from the class list; with the name it gives the variant</translation>
    </message>
    <message>
        <source>Код не подходит к этому имени</source>
        <translation>The code does not fit this name</translation>
    </message>
    <message>
        <source>Назначен вариант %1 (по коду задания)</source>
        <translation>Variant %1 assigned (by the assignment code)</translation>
    </message>
    <message>
        <source>Имя и дата назначают вариант и задания</source>
        <translation>The name and the date assign the variant and its tasks</translation>
    </message>
    <message>
        <source>Снимите отметку, чтобы оставить вариант, выбранный в списке</source>
        <translation>Clear this to keep the variant chosen in the list</translation>
    </message>
    <message>
        <source>Вариант %1 выбран в списке; имя его не меняет</source>
        <translation>Variant %1 is chosen in the list; the name does not change it</translation>
    </message>
    <message>
        <source>Имя не назначает вариант: выберите его в списке</source>
        <translation>The name does not assign the variant: choose it in the list</translation>
    </message>
    <message>
        <source>Назначен вариант %1 со своими числами (по коду задания)</source>
        <translation>Variant %1 assigned, with numbers of your own (by the assignment code)</translation>
    </message>
</context>
<context>
    <name>TRelationStage</name>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Отмечено неверное утверждение: %1</source>
        <translation>A false statement is ticked: %1</translation>
    </message>
    <message>
        <source>Не отмечено верное утверждение: %1</source>
        <translation>A true statement is not ticked: %1</translation>
    </message>
    <message>
        <source>Ответ на прежнее задание: %1</source>
        <translation>Answer to the previous task: %1</translation>
    </message>
    <message>
        <source>Новое задание: %1</source>
        <translation>New task: %1</translation>
    </message>
    <message>
        <source>Правильный ответ</source>
        <translation>Right answer</translation>
    </message>
    <message>
        <source>Утверждение</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>Отмечено</source>
        <translation>Ticked</translation>
    </message>
    <message>
        <source>поле пусто</source>
        <translation>the field is empty</translation>
    </message>
    <message>
        <source>Вероятности:</source>
        <translation>Probabilities:</translation>
    </message>
    <message>
        <source>неправильный ответ. %1</source>
        <translation>wrong answer. %1</translation>
    </message>
    <message>
        <source>Неверно отмечено утверждений: %1 из 6</source>
        <translation>Statements marked wrongly: %1 of 6</translation>
    </message>
</context>
<context>
    <name>TRunProgress</name>
    <message>
        <source>&quot;%1&quot; — слишком большой объем выборки (не более %2)</source>
        <translation type="vanished">&quot;%1&quot;: the sample is too large (at most %2)</translation>
    </message>
    <message>
        <source>Идет моделирование опытов…</source>
        <translation type="vanished">Simulating the trials…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation type="vanished">Run</translation>
    </message>
</context>
<context>
    <name>TSimRun</name>
    <message>
        <source>&quot;%1&quot; — слишком большой объем выборки (не более %2)</source>
        <translation>&quot;%1&quot;: the sample size is too large (at most %2)</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>row %1: %2</translation>
    </message>
    <message>
        <source>Идет моделирование опытов…</source>
        <translation>Simulating the trials…</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Идет моделирование опытов…
Готово строк: %1 из %2</source>
        <translation>Simulating the trials…
Rows done: %1 of %2</translation>
    </message>
    <message>
        <source>Моделирование опытов ещё идет (готово строк: %1 из %2).
Дождаться его окончания или остановить? Готовые строки останутся в таблице.</source>
        <translation>The simulation of trials is still going on (rows done: %1 of %2).
Wait for it to end or stop it? The rows done stay in the table.</translation>
    </message>
    <message>
        <source>Дождаться</source>
        <translation>Wait</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Остаться</source>
        <translation>Stay</translation>
    </message>
</context>
<context>
    <name>Variant</name>
    <message>
        <source>«!» без «=»: для «не» пишите not</source>
        <translation>&quot;!&quot; without &quot;=&quot;: for negation write not</translation>
    </message>
    <message>
        <source>слишком большое число «%1»</source>
        <translation>too large a number &quot;%1&quot;</translation>
    </message>
    <message>
        <source>правило оборвано: ожидалось «%1»</source>
        <translation>the rule breaks off: &quot;%1&quot; was expected</translation>
    </message>
    <message>
        <source>правило оборвано</source>
        <translation>the rule breaks off</translation>
    </message>
    <message>
        <source>«%1» там, где ожидалось «%2»</source>
        <translation>&quot;%1&quot; where &quot;%2&quot; was expected</translation>
    </message>
    <message>
        <source>«%1» здесь не к месту</source>
        <translation>&quot;%1&quot; is out of place here</translation>
    </message>
    <message>
        <source>x%1 — не число: не все символы этой позиции — числа</source>
        <translation>x%1 is not a number: not all the symbols of this position are numbers</translation>
    </message>
    <message>
        <source>символ здесь не число</source>
        <translation>a symbol is not a number here</translation>
    </message>
    <message>
        <source>«%1» нужны числа, а x%2 — не число</source>
        <translation>&quot;%1&quot; needs numbers, but x%2 is not a number</translation>
    </message>
    <message>
        <source>слева от in должна стоять позиция xK</source>
        <translation>a position xK must stand left of in</translation>
    </message>
    <message>
        <source>такого символа нет</source>
        <translation>there is no such symbol</translation>
    </message>
    <message>
        <source>остаток от деления на 0</source>
        <translation>remainder of a division by 0</translation>
    </message>
    <message>
        <source>в run(k) k — целое число от 1</source>
        <translation>in run(k) k is an integer from 1 up</translation>
    </message>
    <message>
        <source>нет позиции %1: у исхода их %2</source>
        <translation>no position %1: an outcome has %2</translation>
    </message>
    <message>
        <source>неизвестный символ «%1»</source>
        <translation>unknown symbol &quot;%1&quot;</translation>
    </message>
    <message>
        <source>чётность у x%1, а это не число</source>
        <translation>parity of x%1, which is not a number</translation>
    </message>
    <message>
        <source>символ «%1» пишется как слово правил</source>
        <translation>the symbol &quot;%1&quot; is spelled as a word of the rules</translation>
    </message>
    <message>
        <source>пустое правило</source>
        <translation>an empty rule</translation>
    </message>
    <message>
        <source>веса исходов слишком мелки, чтобы сосчитать их точно</source>
        <translation>the weights of the outcomes are too small to count them exactly</translation>
    </message>
    <message>
        <source>исходов больше, чем можно перебрать: не более %1</source>
        <translation>more outcomes than can be enumerated: %1 at most</translation>
    </message>
    <message>
        <source>строка «|» не продолжает никакой ключ</source>
        <translation>a &quot;|&quot; line continues no key</translation>
    </message>
    <message>
        <source>нет «=»: строка должна быть «ключ = значение»</source>
        <translation>no &quot;=&quot;: a line must be &quot;key = value&quot;</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1»</source>
        <translation>unknown key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ключ «%1» уже был в строке %2</source>
        <translation>the key &quot;%1&quot; was already on line %2</translation>
    </message>
    <message>
        <source>число выборов — от 1 до 64</source>
        <translation>the number of draws is from 1 to 64</translation>
    </message>
    <message>
        <source>часть пространства — «N draws {…}», «N draws a..b» или «N draws without replacement {…}», а не «%1»</source>
        <translation>a part of the space is &quot;N draws {…}&quot;, &quot;N draws a..b&quot; or &quot;N draws without replacement {…}&quot;, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ожидался список символов {…} или диапазон a..b</source>
        <translation>a list of symbols {…} or a range a..b was expected</translation>
    </message>
    <message>
        <source>в диапазоне больше 1000 чисел</source>
        <translation>more than 1000 numbers in the range</translation>
    </message>
    <message>
        <source>для урны без возвращения нужны количества: {символ: сколько, …}</source>
        <translation>an urn without replacement needs counts: {symbol: how many, …}</translation>
    </message>
    <message>
        <source>нет закрывающей «}»</source>
        <translation>no closing &quot;}&quot;</translation>
    </message>
    <message>
        <source>ожидался символ в списке {…}</source>
        <translation>a symbol was expected in the list {…}</translation>
    </message>
    <message>
        <source>символ «%1» назван дважды</source>
        <translation>the symbol &quot;%1&quot; is named twice</translation>
    </message>
    <message>
        <source>вес «%1» символа «%2»: нужно целое число, дробь p/q, десятичная дробь или процент</source>
        <translation>the weight &quot;%1&quot; of the symbol &quot;%2&quot;: an integer, a fraction p/q, a decimal or a percentage is needed</translation>
    </message>
    <message>
        <source>вес символа «%1» равен 0: уберите символ</source>
        <translation>the weight of the symbol &quot;%1&quot; is 0: remove the symbol</translation>
    </message>
    <message>
        <source>между символами нужна «,»</source>
        <translation>a &quot;,&quot; is needed between the symbols</translation>
    </message>
    <message>
        <source>пустой список {}</source>
        <translation>an empty list {}</translation>
    </message>
    <message>
        <source>слишком много символов</source>
        <translation>too many symbols</translation>
    </message>
    <message>
        <source>вес дан не всем символам: дайте всем или никому</source>
        <translation>not every symbol has a weight: give one to all or to none</translation>
    </message>
    <message>
        <source>в урне без возвращения веса — целые количества</source>
        <translation>in an urn without replacement the weights are whole counts</translation>
    </message>
    <message>
        <source>знаменатели весов слишком велики</source>
        <translation>the denominators of the weights are too large</translation>
    </message>
    <message>
        <source>веса в сумме дают %1, а не 1</source>
        <translation>the weights add up to %1, not 1</translation>
    </message>
    <message>
        <source>из урны, где %1 предметов, нельзя вынуть %2 без возвращения</source>
        <translation>%2 cannot be drawn without replacement from an urn of %1 items</translation>
    </message>
    <message>
        <source>файл больше 1 МБ</source>
        <translation>the file is larger than 1 MB</translation>
    </message>
    <message>
        <source>файл не в кодировке UTF-8</source>
        <translation>the file is not in UTF-8</translation>
    </message>
    <message>
        <source>нет ключа «format = problab-variant 1»</source>
        <translation>no key &quot;format = problab-variant 1&quot;</translation>
    </message>
    <message>
        <source>«format = %1»: эта программа читает problab-variant 1</source>
        <translation>&quot;format = %1&quot;: this program reads problab-variant 1</translation>
    </message>
    <message>
        <source>нет ключа «%1»</source>
        <translation>no key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>номер — целое от 1 до 9999</source>
        <translation>the number is an integer from 1 to 9999</translation>
    </message>
    <message>
        <source>нет текста события %1 (ключ «%1»)</source>
        <translation>no text of event %1 (key &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>есть английский текст, но нет английского для события %1 (ключ «%1.en»)</source>
        <translation>there is an English text but no English for event %1 (key &quot;%1.en&quot;)</translation>
    </message>
    <message>
        <source>есть «%1.en», но нет «text.en»</source>
        <translation>there is &quot;%1.en&quot; but no &quot;text.en&quot;</translation>
    </message>
    <message>
        <source>нет правила события %1 (ключ «%1.rule»)</source>
        <translation>no rule of event %1 (key &quot;%1.rule&quot;)</translation>
    </message>
    <message>
        <source>«ask» — буквы событий A..F без повторов, например ABCDEF</source>
        <translation>&quot;ask&quot; is letters of the events A..F without repeats, for example ABCDEF</translation>
    </message>
    <message>
        <source>лишнее в описании пространства: «%1»</source>
        <translation>something extra in the description of the space: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>больше 64 позиций в исходе</source>
        <translation>more than 64 positions in an outcome</translation>
    </message>
    <message>
        <source>«columns» — целое от 1 до 1000</source>
        <translation>&quot;columns&quot; is an integer from 1 to 1000</translation>
    </message>
    <message>
        <source>«inclusions» — пары букв XY через пробел</source>
        <translation>&quot;inclusions&quot; is pairs of letters XY separated by spaces</translation>
    </message>
    <message>
        <source>%1 не влечёт %2, а «inclusions» называет %1%2</source>
        <translation>%1 does not imply %2, but &quot;inclusions&quot; names %1%2</translation>
    </message>
    <message>
        <source>«inclusions» должны назвать все включения: %1</source>
        <translation>&quot;inclusions&quot; must name all the inclusions: %1</translation>
    </message>
    <message>
        <source>событие %1 невозможно (P = 0): ни один исход его не даёт</source>
        <translation>event %1 is impossible (P = 0): no outcome gives it</translation>
    </message>
    <message>
        <source>событие %1 достоверно (P = 1): его дают все исходы</source>
        <translation>event %1 is certain (P = 1): every outcome gives it</translation>
    </message>
    <message>
        <source>задание 2 не задать: ни одно событие не влечёт другое</source>
        <translation>task 2 cannot be set: no event implies another</translation>
    </message>
    <message>
        <source>задание 3 не задать: нет ни одной пары несовместных событий</source>
        <translation>task 3 cannot be set: there is no pair of incompatible events</translation>
    </message>
    <message>
        <source>задание 4 не задать: нет ни одной пары независимых событий</source>
        <translation>task 4 cannot be set: there is no pair of independent events</translation>
    </message>
    <message>
        <source>«param»: нужно «param имя = значения», имя — латинские буквы, цифры и «_»</source>
        <translation>&quot;param&quot;: it must be &quot;param name = values&quot;, the name of Latin letters, digits and &quot;_&quot;</translation>
    </message>
    <message>
        <source>параметр «%1» уже объявлен в строке %2</source>
        <translation>parameter &quot;%1&quot; is already declared on line %2</translation>
    </message>
    <message>
        <source>«param %1»: значения — «a..b» или целые через запятую, без повторов, не больше 1000, и «default» — целое</source>
        <translation>&quot;param %1&quot;: the values are &quot;a..b&quot; or whole numbers separated by commas, none repeated, at most 1000, and &quot;default&quot; is a whole number</translation>
    </message>
    <message>
        <source>«param %1»: значение по умолчанию %2 не из его значений</source>
        <translation>&quot;param %1&quot;: the default %2 is not one of its values</translation>
    </message>
    <message>
        <source>«${» без закрывающей «}»</source>
        <translation>&quot;${&quot; without its closing &quot;}&quot;</translation>
    </message>
    <message>
        <source>«${%1}»: нет параметра «%2»</source>
        <translation>&quot;${%1}&quot;: no parameter &quot;%2&quot;</translation>
    </message>
    <message>
        <source>«${%1}»: деление не нацело</source>
        <translation>&quot;${%1}&quot;: the division is not exact</translation>
    </message>
    <message>
        <source>«${%1}» не читается: нужны целые, параметры, + - * /, скобки, plural(n, …), choose(i, …) или list(a, b)</source>
        <translation>&quot;${%1}&quot; does not read: it takes whole numbers, parameters, + - * /, brackets, plural(n, …), choose(i, …) or list(a, b)</translation>
    </message>
</context>
<context>
    <name>VariantCommands</name>
    <message>
        <source>нет такого файла</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>файл больше 1 МБ</source>
        <translation>the file is larger than 1 MB</translation>
    </message>
    <message>
        <source>файл не читается: %1</source>
        <translation>the file cannot be read: %1</translation>
    </message>
    <message>
        <source>%1: для --assign у варианта должен быть номер от 1 до %2 (ключ «number»): его несёт код студента</source>
        <translation>%1: for --assign a variant needs a number from 1 to %2 (the key &quot;number&quot;): a student&apos;s code carries it</translation>
    </message>
    <message>
        <source>%1: номер %2 уже у %3</source>
        <translation>%1: number %2 is taken by %3 already</translation>
    </message>
    <message>
        <source>%1: номер %2 — номер встроенного варианта</source>
        <translation>%1: number %2 is the number of a built-in variant</translation>
    </message>
    <message>
        <source>--export-variant: нет варианта %1 (от 1 до %2)</source>
        <translation>--export-variant: no variant %1 (1 to %2)</translation>
    </message>
    <message>
        <source>%1: вариант читается</source>
        <translation>%1: the variant loads</translation>
    </message>
    <message>
        <source>Исходов: %1, их общий вес %2%3</source>
        <translation>Outcomes: %1, their total weight %2%3</translation>
    </message>
    <message>
        <source> (равновозможные)</source>
        <translation> (equally likely)</translation>
    </message>
    <message>
        <source>Включения: %1</source>
        <translation>Inclusions: %1</translation>
    </message>
    <message>
        <source>Несовместные пары: %1</source>
        <translation>Incompatible pairs: %1</translation>
    </message>
    <message>
        <source>Независимые пары: %1</source>
        <translation>Independent pairs: %1</translation>
    </message>
    <message>
        <source>%1: с числами %2 вариант не читается:</source>
        <translation>%1: with the numbers %2 the variant does not load:</translation>
    </message>
    <message>
        <source>Параметры: проверены все сочетания (%1)</source>
        <translation>Parameters: every combination checked (%1)</translation>
    </message>
    <message>
        <source>Параметры: проверены первые %1 сочетаний из %2</source>
        <translation>Parameters: the first %1 combinations of %2 checked</translation>
    </message>
</context>
<context>
    <name>Verify</name>
    <message>
        <source>выбор варианта</source>
        <translation>the choice of the variant</translation>
    </message>
    <message>
        <source>выдача задания</source>
        <translation>a task posed</translation>
    </message>
    <message>
        <source>выбор вопроса</source>
        <translation>a question drawn</translation>
    </message>
    <message>
        <source>проверка ответа</source>
        <translation>a check of an answer</translation>
    </message>
    <message>
        <source>новое задание</source>
        <translation>a new task</translation>
    </message>
    <message>
        <source>запуск</source>
        <translation>a run</translation>
    </message>
    <message>
        <source>переход</source>
        <translation>a move</translation>
    </message>
    <message>
        <source>смена имени</source>
        <translation>a change of name</translation>
    </message>
    <message>
        <source>отчёт</source>
        <translation>a report</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>a note</translation>
    </message>
    <message>
        <source>работа без журнала</source>
        <translation>a work without its journal</translation>
    </message>
    <message>
        <source>запись %1 (%2</source>
        <translation>entry %1 (%2</translation>
    </message>
    <message>
        <source>, этап %1</source>
        <translation>, stage %1</translation>
    </message>
    <message>
        <source>журнал даёт другое: %1</source>
        <translation>the journal gives another %1</translation>
    </message>
    <message>
        <source>генератор в конце работы не тот, что даёт журнал</source>
        <translation>the generator at the end is not where the journal leaves it</translation>
    </message>
    <message>
        <source>вариант и состояние генератора не те, что выданы по имени</source>
        <translation>the variant and the seed are not those the name was given</translation>
    </message>
    <message>
        <source>выдача варианта неизвестного вида</source>
        <translation>a variant given in no known way</translation>
    </message>
    <message>
        <source>в отчёте нет записи работы</source>
        <translation type="vanished">the report holds no record of the work</translation>
    </message>
    <message>
        <source>это не отчёт и не файл сохранённой работы</source>
        <translation>this is neither a report nor a saved work</translation>
    </message>
    <message>
        <source>в записи есть то, чего не бывает</source>
        <translation>the record holds something that cannot occur</translation>
    </message>
    <message>
        <source>код задания не подходит к имени студента</source>
        <translation>the assignment code does not fit the student&apos;s name</translation>
    </message>
    <message>
        <source>вариант и состояние генератора не те, что дал код</source>
        <translation>the variant and the seed are not those the code gave</translation>
    </message>
    <message>
        <source>файл больше любого отчёта</source>
        <translation>the file is larger than any report</translation>
    </message>
    <message>
        <source>файл слишком велик для сохранённой работы</source>
        <translation>the file is too large for a saved work</translation>
    </message>
    <message>
        <source>файл не помещается в памяти</source>
        <translation>the file does not fit in memory</translation>
    </message>
    <message>
        <source>файл не удалось прочитать</source>
        <translation>the file could not be read</translation>
    </message>
    <message>
        <source>вариант работы не тот, что даёт её код</source>
        <translation>the work&apos;s variant is not the one its code gives</translation>
    </message>
</context>
<context>
    <name>WholeFileText</name>
    <message>
        <source>это символическая ссылка</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>это канал, а не обычный файл</source>
        <translation>it is a pipe, not a regular file</translation>
    </message>
    <message>
        <source>это сокет, а не обычный файл</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>это устройство, а не обычный файл</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>файл больше допустимого</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>нет такой папки</source>
        <translation>there is no such folder</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>это имя уже занято</source>
        <translation>the name is taken already</translation>
    </message>
</context>
</TS>
