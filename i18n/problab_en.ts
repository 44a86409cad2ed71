<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>problab: --report: отчёты этой сборкой не пишутся
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список параметров: problab --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лабораторная работа по теории вероятностей: 18 вариантов, четыре задания.
Без параметров вариант выбирается в окне выбора варианта.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать версию программы и выйти.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начать работу с варианта N (от 1 до 18).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начальное значение генератора случайных чисел (от 0 до 4294967295); с тем же значением и вариантом задания повторяются.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Язык интерфейса: ru или en (иначе язык системы, русский, если он не английский).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Назначить вариант и начальное значение генератора по имени студента и дате.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ИМЯ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата назначения варианта по --student (по умолчанию сегодняшняя).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ГГГГ-ММ-ДД</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать отчёт о работе в файл PDF и выйти.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ФАЙЛ.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл сохранённой работы для --report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lang: язык «%1» не поддерживается (ru или en)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--variant: «%1» — не номер варианта (от 1 до 18)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--seed: «%1» — не целое число от 0 до 4294967295</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--student: нужно имя студента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--student назначает вариант и начальное значение сам; --variant и --seed с ним не задаются</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--date: «%1» — не дата вида ГГГГ-ММ-ДД</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--date задаётся только вместе с --student</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--report: нужно имя файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--session задаётся только вместе с --report</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Evaluator</name>
    <message>
        <source>%1 (и ещё %2 %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замечание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замечания</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замечаний</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Язык</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Язык интерфейса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Язык будет изменён при следующем запуске программы.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutDlg</name>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ProbLab — лабораторная работа по теории вероятностей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начальное значение генератора: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вариант назначен по имени «%1» на %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ProbLab — свободная программа: её можно распространять и изменять на условиях Стандартной общественной лицензии GNU (GNU GPL) версии 3 или, по вашему выбору, любой более поздней версии. Программа распространяется без каких-либо гарантий.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе: версия, лицензия, начальное значение генератора</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TProblemsDlg</name>
    <message>
        <source>Студент:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Фамилия И. О., группа — вариант по имени и дате</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Назначен вариант %1 (по имени и дате %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
