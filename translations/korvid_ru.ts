<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>FileFacts</name>
    <message>
        <source>ID3 Tag Info      &lt;Updatable&gt;</source>
        <translation>Тег ID3      &lt;изменяемый&gt;</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Исполнитель</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Альбом</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Жанр</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Дорожка</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>MPEG Info        &lt;Read Only&gt;</source>
        <translation>Данные MPEG      &lt;только чтение&gt;</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>Header Offset</source>
        <translation>Смещение заголовка</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Частота дискретизации</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Битрейт</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Размер кадра</translation>
    </message>
    <message>
        <source>Copyrighted</source>
        <translation>Авторское право</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Оригинал</translation>
    </message>
    <message>
        <source>Error Protection</source>
        <translation>Защита от ошибок</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>MPEG %1 Layer %2</source>
        <translation>MPEG %1, уровень %2</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Стерео</translation>
    </message>
    <message>
        <source>Joint-Stereo</source>
        <translation>Joint Stereo</translation>
    </message>
    <message>
        <source>Dual-Channel</source>
        <translation>Двухканальный</translation>
    </message>
    <message>
        <source>Single-Channel</source>
        <translation>Одноканальный</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Гц</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 кбит/с</translation>
    </message>
    <message>
        <source>VBR</source>
        <translation>VBR</translation>
    </message>
    <message>
        <source>%1 (%2 sec)</source>
        <translation>%1 (%2 с)</translation>
    </message>
    <message>
        <source>%1 (%2 M)</source>
        <translation>%1 (%2 МиБ)</translation>
    </message>
</context>
<context>
    <name>Korvid</name>
    <message>
        <source>Try &apos;korvid --help&apos; for more information.</source>
        <translation>По команде «korvid --help» можно получить дополнительную информацию.</translation>
    </message>
</context>
<context>
    <name>LibraryNames</name>
    <message>
        <source>UPPER CASE</source>
        <translation>ВСЕ ПРОПИСНЫЕ</translation>
    </message>
    <message>
        <source>lower case</source>
        <translation>все строчные</translation>
    </message>
    <message>
        <source>First Letter Of Each Word</source>
        <translation>Каждое Слово С Прописной</translation>
    </message>
    <message>
        <source>First letter only</source>
        <translation>Только первая буква прописная</translation>
    </message>
    <message>
        <source>EXTM3U playlist, paths relative to the playlist</source>
        <translation>Список воспроизведения EXTM3U, пути относительно списка</translation>
    </message>
    <message>
        <source>Plain-text table by artist with totals</source>
        <translation>Текстовая таблица по исполнителям, с итогами</translation>
    </message>
    <message>
        <source>CSV of every field</source>
        <translation>CSV со всеми полями</translation>
    </message>
    <message>
        <source>HTML catalogue by artist with totals</source>
        <translation>Каталог HTML по исполнителям, с итогами</translation>
    </message>
</context>
<context>
    <name>MainCommands</name>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Menus</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Up Folder</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>Не&amp;давние папки</translation>
    </message>
    <message>
        <source>Recent Folders</source>
        <translation>Последние папки</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Новая папка</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Save ID3 Tag</source>
        <translation>Сохранить тег ID3</translation>
    </message>
    <message>
        <source>Remove ID3 Tag</source>
        <translation>Удалить тег ID3</translation>
    </message>
    <message>
        <source>Undo Edit ID3 Tag</source>
        <translation>Отменить правку тега ID3</translation>
    </message>
    <message>
        <source>&amp;Export List...</source>
        <translation>&amp;Экспорт списка...</translation>
    </message>
    <message>
        <source>Export List</source>
        <translation>Экспорт списка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Icon View</source>
        <translation>Значки</translation>
    </message>
    <message>
        <source>Small Icon View</source>
        <translation>Мелкие значки</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>Report View</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>&amp;Tag Columns</source>
        <translation>Стол&amp;бцы тегов</translation>
    </message>
    <message>
        <source>Tag Columns</source>
        <translation>Столбцы тегов</translation>
    </message>
    <message>
        <source>File Mask</source>
        <translation>Маска файлов</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>Инвертировать выделение</translation>
    </message>
    <message>
        <source>Tag Selected Files</source>
        <translation>Теги выбранных файлов</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;О программе...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>Главное меню</translation>
    </message>
    <message>
        <source>Tag Code &amp;Page</source>
        <translation>&amp;Кодировка тегов</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>&amp;Другая...</translation>
    </message>
    <message>
        <source>Other Code Page</source>
        <translation>Другая кодировка</translation>
    </message>
    <message>
        <source>&amp;Detect...</source>
        <translation>&amp;Определить...</translation>
    </message>
    <message>
        <source>Detect Code Page</source>
        <translation>Определить кодировку</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Undo &amp;History...</source>
        <translation>&amp;Журнал отмены...</translation>
    </message>
    <message>
        <source>Undo History</source>
        <translation>Журнал отмены</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>Пере&amp;именовать</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>&amp;Handbook</source>
        <translation>&amp;Руководство</translation>
    </message>
    <message>
        <source>Handbook</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>О &amp;Qt</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message>
        <source>&amp;Up Folder</source>
        <translation>&amp;Вверх</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>&amp;Свойства</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Новая папка</translation>
    </message>
    <message>
        <source>&amp;Save Tag</source>
        <translation>Со&amp;хранить тег</translation>
    </message>
    <message>
        <source>Re&amp;move Tag</source>
        <translation>Уд&amp;алить тег</translation>
    </message>
    <message>
        <source>Undo Edit &amp;Tag</source>
        <translation>&amp;Отменить правку тега</translation>
    </message>
    <message>
        <source>Go to &amp;Location...</source>
        <translation>&amp;Перейти по адресу...</translation>
    </message>
    <message>
        <source>Go to Location</source>
        <translation>Перейти по адресу</translation>
    </message>
    <message>
        <source>Type or paste the path of a folder or file to go to</source>
        <translation>Введите или вставьте путь к папке или файлу, чтобы перейти туда</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Icon View</source>
        <translation>&amp;Значки</translation>
    </message>
    <message>
        <source>S&amp;mall Icon View</source>
        <translation>&amp;Мелкие значки</translation>
    </message>
    <message>
        <source>&amp;List View</source>
        <translation>&amp;Список</translation>
    </message>
    <message>
        <source>&amp;Report View</source>
        <translation>&amp;Таблица</translation>
    </message>
    <message>
        <source>File Mas&amp;k</source>
        <translation>Маска &amp;файлов</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Вы&amp;резать</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>&amp;Инвертировать выделение</translation>
    </message>
    <message>
        <source>&amp;Filter...</source>
        <translation>&amp;Фильтр...</translation>
    </message>
    <message>
        <source>Filter the List</source>
        <translation>Отфильтровать список</translation>
    </message>
    <message>
        <source>Show only the files whose names or tags hold a text</source>
        <translation>Показывать только файлы, в именах или тегах которых есть текст</translation>
    </message>
    <message>
        <source>Ta&amp;g Selected Files...</source>
        <translation>&amp;Теги выбранных файлов...</translation>
    </message>
    <message>
        <source>Copy ID3v2 → ID3v&amp;1</source>
        <translation>Копировать ID3v2 → ID3v&amp;1</translation>
    </message>
    <message>
        <source>Copy ID3v2 Tag to ID3v1</source>
        <translation>Копировать тег ID3v2 в ID3v1</translation>
    </message>
    <message>
        <source>Fills the ID3v1 rows from the file&apos;s ID3v2 tag; Save Tag writes them</source>
        <translation>Заполняет строки ID3v1 из тега ID3v2 файла; «Сохранить тег» записывает их</translation>
    </message>
    <message>
        <source>Copy ID3v1 → ID3v&amp;2...</source>
        <translation>Копировать ID3v1 → ID3v&amp;2...</translation>
    </message>
    <message>
        <source>Copy ID3v1 Tag to ID3v2 Tag</source>
        <translation>Копировать тег ID3v1 в тег ID3v2</translation>
    </message>
    <message>
        <source>Copies the shown file&apos;s ID3v1 tag into its ID3v2 tag, the one players show</source>
        <translation>Копирует тег ID3v1 показанного файла в его тег ID3v2, который показывают проигрыватели</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>not found</source>
        <translation>не найден</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>not an MPEG audio file (too short)</source>
        <translation>не аудиофайл MPEG (слишком короткий)</translation>
    </message>
    <message>
        <source>not an MPEG audio file</source>
        <translation>не аудиофайл MPEG</translation>
    </message>
    <message>
        <source>the file ends inside its first frames</source>
        <translation>файл обрывается внутри первых кадров</translation>
    </message>
    <message>
        <source>VBR header without a frame count</source>
        <translation>заголовок VBR без числа кадров</translation>
    </message>
    <message>
        <source>cannot read: %1</source>
        <translation>не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>the file ends early</source>
        <translation>файл обрывается раньше времени</translation>
    </message>
    <message>
        <source>cannot write the tag: %1, and undoing the write failed too (%2): the file may hold a mixed block</source>
        <translation>не удаётся записать тег: %1, и отменить запись тоже не удалось (%2): в файле может оказаться смешанный блок</translation>
    </message>
    <message>
        <source>cannot write the tag: %1</source>
        <translation>не удаётся записать тег: %1</translation>
    </message>
    <message>
        <source>written but not confirmed on disk: %1</source>
        <translation>записано, но сохранение на диске не подтверждено: %1</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>используется другой программой</translation>
    </message>
    <message>
        <source>another file has taken its place since it was read, so nothing was changed</source>
        <translation>после чтения на его место встал другой файл, поэтому ничего не изменено</translation>
    </message>
    <message>
        <source>the analysis was interrupted</source>
        <translation>анализ прерван</translation>
    </message>
    <message>
        <source>unknown outcome</source>
        <translation>неизвестный результат</translation>
    </message>
    <message>
        <source>cannot read the end of %1: %2</source>
        <translation>не удаётся прочитать конец %1: %2</translation>
    </message>
    <message>
        <source>cannot write the tag block of %1, nor undo the write (%2): the file may hold a mixed block: %3</source>
        <translation>не удаётся ни записать блок тега %1, ни отменить запись (%2): в файле может оказаться смешанный блок: %3</translation>
    </message>
    <message>
        <source>cannot write the tag block of %1: %2</source>
        <translation>не удаётся записать блок тега %1: %2</translation>
    </message>
    <message>
        <source>cannot remove the tag block of %1: %2</source>
        <translation>не удаётся удалить блок тега %1: %2</translation>
    </message>
    <message>
        <source>the tag of %1 was written but not confirmed on disk: %2</source>
        <translation>тег %1 записан, но сохранение на диске не подтверждено: %2</translation>
    </message>
    <message>
        <source>the tag of %1 was written but not confirmed on disk</source>
        <translation>тег %1 записан, но сохранение на диске не подтверждено</translation>
    </message>
    <message>
        <source>The file is no longer there: it was deleted, moved to another folder or replaced.</source>
        <translation>Файла больше нет на месте: он удалён, перемещён в другую папку или заменён.</translation>
    </message>
    <message>
        <source>another file is being read or written</source>
        <translation>сейчас читается или записывается другой файл</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8 (byte %1)</source>
        <translation>текст не является корректным UTF-8 (байт %1)</translation>
    </message>
    <message>
        <source>the code page %1 cannot hold the character &apos;%2&apos; (%3)</source>
        <translation>в кодовой странице %1 нет символа «%2» (%3)</translation>
    </message>
    <message>
        <source>unknown code page &apos;%1&apos;</source>
        <translation>неизвестная кодовая страница «%1»</translation>
    </message>
    <message>
        <source>the code page &apos;%1&apos; does not store ASCII letters as single bytes</source>
        <translation>кодовая страница «%1» не хранит латинские буквы ASCII одиночными байтами</translation>
    </message>
    <message>
        <source>%1 is not a track number from 0 to 255</source>
        <translation>%1 — не номер дорожки от 0 до 255</translation>
    </message>
    <message>
        <source>%1 cannot be stored as a track: a track byte of 32 is a blank, which ID3v1.1 readers take for comment text, so the tag would read back without a track</source>
        <translation>%1 нельзя сохранить как номер дорожки: байт дорожки со значением 32 — это пробел, который программы чтения ID3v1.1 считают текстом комментария, и тег прочитался бы без номера дорожки</translation>
    </message>
    <message>
        <source>%1 is neither a genre name nor a code from 0 to 255</source>
        <translation>%1 — ни название жанра, ни код от 0 до 255</translation>
    </message>
    <message>
        <source>not a batch journal</source>
        <translation>не журнал пакетной операции</translation>
    </message>
    <message>
        <source>the journal has no header</source>
        <translation>у журнала нет заголовка</translation>
    </message>
    <message>
        <source>the journal&apos;s header is damaged</source>
        <translation>заголовок журнала повреждён</translation>
    </message>
    <message>
        <source>the journal is of a kind of batch this version does not know</source>
        <translation>журнал относится к виду пакетной операции, неизвестному этой версии</translation>
    </message>
    <message>
        <source>the journal lists %1 files but holds %2</source>
        <translation>в журнале указано файлов: %1, а записей в нём: %2</translation>
    </message>
    <message>
        <source>%1: not trusted as the journal&apos;s folder: %2</source>
        <translation>%1: папке журнала нельзя доверять: %2</translation>
    </message>
    <message>
        <source>%1: not trusted as the journal: %2</source>
        <translation>%1: журналу нельзя доверять: %2</translation>
    </message>
    <message>
        <source>it belongs to %1, not to %2</source>
        <translation>владелец — %1, а не %2</translation>
    </message>
    <message>
        <source>its group may write to it (mode %1)</source>
        <translation>в него может писать группа (права %1)</translation>
    </message>
    <message>
        <source>others may write to it (mode %1)</source>
        <translation>в него могут писать другие (права %1)</translation>
    </message>
    <message>
        <source>its group and others may write to it (mode %1)</source>
        <translation>в него могут писать группа и другие (права %1)</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>это символическая ссылка</translation>
    </message>
    <message>
        <source>cannot make the journal&apos;s folder %1: %2</source>
        <translation>не удаётся создать папку журнала %1: %2</translation>
    </message>
    <message>
        <source>cannot open the journal&apos;s folder %1: %2</source>
        <translation>не удаётся открыть папку журнала %1: %2</translation>
    </message>
    <message>
        <source>cannot look at the journal&apos;s folder %1: %2</source>
        <translation>не удаётся проверить папку журнала %1: %2</translation>
    </message>
    <message>
        <source>cannot open the journal %1: %2</source>
        <translation>не удаётся открыть журнал %1: %2</translation>
    </message>
    <message>
        <source>cannot look at the journal %1: %2</source>
        <translation>не удаётся проверить журнал %1: %2</translation>
    </message>
    <message>
        <source>cannot read the journal %1: %2</source>
        <translation>не удаётся прочитать журнал %1: %2</translation>
    </message>
    <message>
        <source>cannot write the journal %1: %2</source>
        <translation>не удаётся записать журнал %1: %2</translation>
    </message>
    <message>
        <source>cannot move aside the unreadable journal %1: %2</source>
        <translation>не удаётся отложить нечитаемый журнал %1: %2</translation>
    </message>
    <message>
        <source>cannot put the journal in place %1: %2</source>
        <translation>не удаётся поставить журнал на место %1: %2</translation>
    </message>
    <message>
        <source>cannot open the lock %1: %2</source>
        <translation>не удаётся открыть блокировку %1: %2</translation>
    </message>
    <message>
        <source>cannot lock %1: %2</source>
        <translation>не удаётся заблокировать %1: %2</translation>
    </message>
    <message>
        <source>another batch is being written now (%1 is locked)</source>
        <translation>сейчас записывается другая пакетная операция (%1 заблокирован)</translation>
    </message>
    <message>
        <source>another batch is being written now</source>
        <translation>сейчас записывается другая пакетная операция</translation>
    </message>
    <message>
        <source>no folder for the journal: neither XDG_STATE_HOME nor HOME is set</source>
        <translation>нет папки для журнала: не задана ни XDG_STATE_HOME, ни HOME</translation>
    </message>
    <message>
        <source>cannot tell the folder of %1 (has the working folder gone?)</source>
        <translation>не удаётся определить папку %1 (рабочая папка исчезла?)</translation>
    </message>
    <message>
        <source>the last batch was cut short; undo or complete it first</source>
        <translation>последняя пакетная операция прервана; сначала отмените или завершите её</translation>
    </message>
    <message>
        <source>no batch has been recorded</source>
        <translation>ни одна пакетная операция не записана</translation>
    </message>
    <message>
        <source>changed since it was read: its tag is not the one read</source>
        <translation>изменён после чтения: его тег не тот, что был прочитан</translation>
    </message>
    <message>
        <source>changed since it was read: %1</source>
        <translation>изменён после чтения: %1</translation>
    </message>
    <message>
        <source>it is another file now</source>
        <translation>теперь это другой файл</translation>
    </message>
    <message>
        <source>its size changed from %1 to %2 bytes</source>
        <translation>его размер изменился с %1 до %2 Б</translation>
    </message>
    <message>
        <source>it was modified since</source>
        <translation>с тех пор он был изменён</translation>
    </message>
    <message>
        <source>its modification time could not be set: %1</source>
        <translation>не удалось установить время его изменения: %1</translation>
    </message>
    <message>
        <source>the same file as %1, which this batch gives other values</source>
        <translation>тот же файл, что и %1, которому эта пакетная операция даёт другие значения</translation>
    </message>
    <message>
        <source>the batch stays open to be undone or completed</source>
        <translation>пакетная операция остаётся открытой: её можно отменить или завершить</translation>
    </message>
    <message>
        <source>it has no ID3v2 tag</source>
        <translation>у него нет тега ID3v2</translation>
    </message>
    <message>
        <source>its path does not fit the pattern</source>
        <translation>его путь не подходит под шаблон</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a genre of the ID3v1 list; the genre stays as it is</source>
        <translation>«%1» — не жанр из списка ID3v1; жанр остаётся прежним</translation>
    </message>
    <message>
        <source>keeps %1 of %2 characters</source>
        <translation>сохраняется символов: %1 из %2</translation>
    </message>
    <message>
        <source>it cannot be opened: %1</source>
        <translation>его не удаётся открыть: %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>его не удаётся проверить: %1</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>его не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>its compressed ID3v2 frames inflate to more than %1</source>
        <translation>его сжатые кадры ID3v2 распаковываются больше чем в %1</translation>
    </message>
    <message>
        <source>its compressed ID3v2 frames take too long to inflate</source>
        <translation>его сжатые кадры ID3v2 распаковываются слишком долго</translation>
    </message>
    <message>
        <source>its ID3v2 frames hold more than %1 of text</source>
        <translation>его кадры ID3v2 содержат больше %1 текста</translation>
    </message>
    <message>
        <source>its ID3v2 chapters nest deeper than %1</source>
        <translation>его главы ID3v2 вложены глубже %1 уровней</translation>
    </message>
    <message>
        <source>it has an ID3v2.%1 tag; versions 2.2 to 2.4 are read</source>
        <translation>у него тег ID3v2.%1; читаются версии с 2.2 по 2.4</translation>
    </message>
    <message>
        <source>its ID3v2 tag takes %1, more than the %2 read of a tag</source>
        <translation>его тег ID3v2 занимает %1 — больше, чем %2, читаемые из тега</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>ICU cannot build the rules for ASCII text: %1</source>
        <translation>ICU не удаётся построить правила для текста ASCII: %1</translation>
    </message>
    <message>
        <source>changed since the batch: it is %1 long, neither the %2 it had nor the %3 the batch left</source>
        <translation>изменён после пакетной операции: его длина %1 — ни прежние %2, ни %3, оставленные операцией</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Б</translation>
    </message>
    <message>
        <source>changed since the batch: its tag is neither the old one nor the one the batch wrote</source>
        <translation>изменён после пакетной операции: его тег ни прежний, ни записанный операцией</translation>
    </message>
    <message>
        <source>changed since the batch: it was modified after the batch wrote it</source>
        <translation>изменён после пакетной операции: он был изменён после того, как операция его записала</translation>
    </message>
    <message>
        <source>refused: the journal names it in two folders (%1 and %2), and a rename stays in its folder</source>
        <translation>отказано: журнал указывает его в двух папках (%1 и %2), а переименование не выходит за пределы папки</translation>
    </message>
    <message>
        <source>its tag was not put back, for it does not read as MPEG audio now: %1</source>
        <translation>его тег не восстановлен: теперь он не читается как аудио MPEG: %1</translation>
    </message>
    <message>
        <source>its tag could not be put back: %1</source>
        <translation>его тег не удалось восстановить: %1</translation>
    </message>
    <message>
        <source>its tag was not written, for it does not read as MPEG audio now: %1</source>
        <translation>его тег не записан: теперь он не читается как аудио MPEG: %1</translation>
    </message>
    <message>
        <source>its tag could not be written: %1</source>
        <translation>его тег не удалось записать: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is taken</source>
        <translation>имя «%1» занято</translation>
    </message>
    <message>
        <source>another file has its name now</source>
        <translation>теперь его имя носит другой файл</translation>
    </message>
    <message>
        <source>not found under its name</source>
        <translation>не найден под своим именем</translation>
    </message>
    <message>
        <source>not found under its old or its new name</source>
        <translation>не найден ни под старым, ни под новым именем</translation>
    </message>
    <message>
        <source>the last batch was undone already</source>
        <translation>последняя пакетная операция уже отменена</translation>
    </message>
    <message>
        <source>the last batch was undone in part; undo the rest instead</source>
        <translation>последняя пакетная операция отменена частично; отмените вместо этого остаток</translation>
    </message>
    <message>
        <source>the last batch was undone</source>
        <translation>последняя пакетная операция отменена</translation>
    </message>
    <message>
        <source>the last batch is complete</source>
        <translation>последняя пакетная операция завершена</translation>
    </message>
    <message>
        <source>its old name could not be given back: %1</source>
        <translation>не удалось вернуть ему старое имя: %1</translation>
    </message>
    <message>
        <source>its new name could not be given: %1</source>
        <translation>не удалось дать ему новое имя: %1</translation>
    </message>
    <message>
        <source>the restored tags may not be on disk: %1</source>
        <translation>восстановленные теги, возможно, не сохранены на диске: %1</translation>
    </message>
    <message>
        <source>the written tags may not be on disk: %1</source>
        <translation>записанные теги, возможно, не сохранены на диске: %1</translation>
    </message>
    <message>
        <source>&apos;%%1%&apos; is not a placeholder; the placeholders are %2%*% (any text) and %% (a percent sign)</source>
        <translation>«%%1%» — не заполнитель; заполнители: %2%*% (любой текст) и %% (знак процента)</translation>
    </message>
    <message>
        <source>the &apos;%&apos; at %1 has no closing &apos;%&apos;</source>
        <translation>у «%» в позиции %1 нет закрывающего «%»</translation>
    </message>
    <message>
        <source>%1 stands twice in the pattern</source>
        <translation>%1 встречается в шаблоне дважды</translation>
    </message>
    <message>
        <source>%1 and %2 stand next to each other; put text between them to show where the first one ends</source>
        <translation>%1 и %2 стоят вплотную; вставьте между ними текст, чтобы было видно, где кончается первый</translation>
    </message>
    <message>
        <source>the pattern has no placeholder for a field</source>
        <translation>в шаблоне нет заполнителя для поля</translation>
    </message>
    <message>
        <source>the &apos;%1&apos; at %2 has no closing &apos;%3&apos;</source>
        <translation>у «%1» в позиции %2 нет закрывающего «%3»</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names no macro with a value for a file</source>
        <translation>«%1» не называет макрос со значением для файла</translation>
    </message>
    <message>
        <source>the template gives an empty name</source>
        <translation>шаблон даёт пустое имя</translation>
    </message>
    <message>
        <source>the extension alone is %1 bytes long</source>
        <translation>одно только расширение занимает %1 Б</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be a file name</source>
        <translation>«%1» не может быть именем файла</translation>
    </message>
    <message>
        <source>%1 is also the new name of %2</source>
        <translation>%1 — также новое имя для %2</translation>
    </message>
    <message>
        <source>%1 is the old name of a file whose new name leads back here; rename one of them on its own first</source>
        <translation>%1 — старое имя файла, чьё новое имя ведёт обратно сюда; сначала переименуйте один из них отдельно</translation>
    </message>
    <message>
        <source>%1 exists and is not renamed</source>
        <translation>%1 существует и не переименовывается</translation>
    </message>
    <message>
        <source>%1 exists</source>
        <translation>%1 уже существует</translation>
    </message>
    <message>
        <source>the new name &apos;%1&apos; is taken now</source>
        <translation>новое имя «%1» теперь занято</translation>
    </message>
    <message>
        <source>cannot sync the folder %1: %2</source>
        <translation>не удаётся синхронизировать папку %1: %2</translation>
    </message>
    <message>
        <source>its path holds a line break, which a playlist line cannot hold</source>
        <translation>его путь содержит перевод строки, который не помещается в строку списка воспроизведения</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>section [%1] given twice</source>
        <translation>раздел [%1] указан дважды</translation>
    </message>
    <message>
        <source>unknown section %1</source>
        <translation>неизвестный раздел %1</translation>
    </message>
    <message>
        <source>expected &apos;key = value&apos; or a [section]</source>
        <translation>ожидается «ключ = значение» или [раздел]</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; given twice</source>
        <translation>параметр «%1» указан дважды</translation>
    </message>
    <message>
        <source>unknown escape &apos;%1&apos;; use %2</source>
        <translation>неизвестное экранирование «%1»; допустимы: %2</translation>
    </message>
    <message>
        <source>no template file chosen</source>
        <translation>файл шаблона не выбран</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it is not a folder of its own</source>
        <translation>это не собственная папка</translation>
    </message>
    <message>
        <source>cannot keep the lock %1: %2</source>
        <translation>не удаётся удержать блокировку %1: %2</translation>
    </message>
    <message>
        <source>cannot move the last batch&apos;s journal into %1: %2</source>
        <translation>не удаётся переместить журнал последней пакетной операции в %1: %2</translation>
    </message>
    <message>
        <source>cannot withdraw the journal %1: %2</source>
        <translation>не удаётся отозвать журнал %1: %2</translation>
    </message>
    <message>
        <source>cannot sync %1: %2</source>
        <translation>не удаётся синхронизировать %1: %2</translation>
    </message>
    <message>
        <source>no operation of the history is called %1</source>
        <translation>в журнале нет операции с именем %1</translation>
    </message>
    <message>
        <source>the history holds %1 operation</source>
        <translation>в журнале операций: %1</translation>
    </message>
    <message>
        <source>the history holds %1 operations</source>
        <translation>в журнале операций: %1</translation>
    </message>
    <message>
        <source>the history has changed since it was listed</source>
        <translation>журнал изменился с тех пор, как был показан</translation>
    </message>
    <message>
        <source>the operation was undone already</source>
        <translation>операция уже отменена</translation>
    </message>
    <message>
        <source>the undo could not be recorded, so nothing was written: %1</source>
        <translation>не удалось записать данные для отмены, поэтому ничего не записано: %1</translation>
    </message>
    <message>
        <source>the end of the file could not be read to keep for the undo</source>
        <translation>не удалось прочитать конец файла, чтобы сохранить его для отмены</translation>
    </message>
    <message>
        <source>ICU cannot build the rules &apos;%1&apos;: %2</source>
        <translation>ICU не удаётся построить правила «%1»: %2</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>пустой файл</translation>
    </message>
    <message>
        <source>not MPEG audio: only %1</source>
        <translation>не аудио MPEG: всего %1</translation>
    </message>
    <message>
        <source>not MPEG audio: no frames in the first %1</source>
        <translation>не аудио MPEG: нет кадров в первых %1</translation>
    </message>
    <message>
        <source>not MPEG audio: no frames in its %1</source>
        <translation>не аудио MPEG: нет кадров во всех его %1</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 Б</translation>
    </message>
    <message>
        <source>the ID3v1 tag holds a track number from 1 to 255, but not 32</source>
        <translation>тег ID3v1 вмещает номер дорожки от 1 до 255, но не 32</translation>
    </message>
    <message>
        <source>the ID3v1 genre table has no genre of that name</source>
        <translation>в таблице жанров ID3v1 нет жанра с таким названием</translation>
    </message>
    <message>
        <source>cannot load the tag and text module: %1</source>
        <translation>не удаётся загрузить модуль тегов и текстов: %1</translation>
    </message>
    <message>
        <source>%1 (nor is there %2)</source>
        <translation>%1 (и %2 тоже нет)</translation>
    </message>
    <message>
        <source>it is from another build of korvid</source>
        <translation>он из другой сборки korvid</translation>
    </message>
    <message>
        <source>it has no KorvidTagTextFunctions</source>
        <translation>в нём нет KorvidTagTextFunctions</translation>
    </message>
    <message>
        <source>it has no ID3v1 tag to copy</source>
        <translation>у него нет тега ID3v1, который можно скопировать</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a year</source>
        <translation>%1: «%2» — это не год</translation>
    </message>
    <message>
        <source>%1: the genre code %2 has no name</source>
        <translation>%1: у кода жанра %2 нет названия</translation>
    </message>
    <message>
        <source>its ID3v2 tag cannot be read: %1</source>
        <translation>не удаётся прочитать его тег ID3v2: %1</translation>
    </message>
    <message>
        <source>changed since it was read: its ID3v2 tag is not the one read</source>
        <translation>изменён после чтения: его тег ID3v2 уже не тот, что был прочитан</translation>
    </message>
    <message>
        <source>it has %1 names (hard links), and its new tag needs a new copy of the file, which the other names would not lead to</source>
        <translation>у него несколько имён (жёстких ссылок: %1), а для нового тега нужна новая копия файла, к которой остальные имена не вели бы</translation>
    </message>
    <message>
        <source>its ID3v2 tag cannot be written: %1, nor put back as it was (undo puts back the old tag)</source>
        <translation>не удаётся записать его тег ID3v2: %1, и вернуть прежний тоже (отмена вернёт старый тег)</translation>
    </message>
    <message>
        <source>its ID3v2 tag cannot be written: %1</source>
        <translation>не удаётся записать его тег ID3v2: %1</translation>
    </message>
    <message>
        <source>its new copy cannot take its name: %1</source>
        <translation>новой копии не удаётся дать его имя: %1</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>не записан: %1</translation>
    </message>
    <message>
        <source>the batch stopped: %1</source>
        <translation>пакетная операция остановлена: %1</translation>
    </message>
    <message>
        <source>the folders of renamed files are not confirmed on disk: %1</source>
        <translation>сохранение папок переименованных файлов на диске не подтверждено: %1</translation>
    </message>
    <message>
        <source>its ID3v2.2 tag cannot be written as ID3v2.2 again</source>
        <translation>его тег ID3v2.2 нельзя снова записать как ID3v2.2</translation>
    </message>
    <message>
        <source>its ID3v2.%1 tag is not written</source>
        <translation>его тег ID3v2.%1 не записывается</translation>
    </message>
    <message>
        <source>its ID3v2 tag&apos;s size is damaged</source>
        <translation>размер его тега ID3v2 повреждён</translation>
    </message>
    <message>
        <source>its ID3v2 tag is unsynchronised as a whole, which is not rewritten</source>
        <translation>его тег ID3v2 целиком рассинхронизирован, а такой тег не перезаписывается</translation>
    </message>
    <message>
        <source>its ID3v2 tag has an extended header, which is not rewritten</source>
        <translation>у его тега ID3v2 есть расширенный заголовок, а такой тег не перезаписывается</translation>
    </message>
    <message>
        <source>the file ends inside its ID3v2 tag</source>
        <translation>файл обрывается внутри своего тега ID3v2</translation>
    </message>
    <message>
        <source>its ID3v2 tag holds a compressed or encrypted comment frame, which cannot be told from the comment to replace</source>
        <translation>в его теге ID3v2 есть сжатый или зашифрованный кадр комментария, который не отличить от заменяемого комментария</translation>
    </message>
    <message>
        <source>its ID3v2 tag is not where it was</source>
        <translation>его тег ID3v2 уже не там, где был</translation>
    </message>
    <message>
        <source>the frame %1 cannot be rendered</source>
        <translation>не удаётся сформировать кадр %1</translation>
    </message>
    <message>
        <source>the frames it replaces hold more than 512 KB, more than the journal keeps to undo it</source>
        <translation>заменяемые кадры занимают больше 512 КБ — больше, чем журнал хранит для отмены</translation>
    </message>
    <message>
        <source>its place cannot be found: %1</source>
        <translation>не удаётся определить, где он находится: %1</translation>
    </message>
    <message>
        <source>its folder cannot be opened: %1</source>
        <translation>не удаётся открыть его папку: %1</translation>
    </message>
    <message>
        <source>its name leads nowhere now: %1</source>
        <translation>его имя теперь никуда не ведёт: %1</translation>
    </message>
    <message>
        <source>a file named %1 is in its folder, where a new copy of it would go</source>
        <translation>в его папке уже есть файл %1 — там, где должна быть его новая копия</translation>
    </message>
    <message>
        <source>a new copy of it cannot be made in its folder: %1</source>
        <translation>не удаётся создать его новую копию в его папке: %1</translation>
    </message>
    <message>
        <source>its new copy cannot be written: %1</source>
        <translation>не удаётся записать его новую копию: %1</translation>
    </message>
    <message>
        <source>its audio cannot be copied: %1</source>
        <translation>не удаётся скопировать его аудиоданные: %1</translation>
    </message>
    <message>
        <source>its copied audio cannot be compared: %1</source>
        <translation>не удаётся сравнить его скопированные аудиоданные: %1</translation>
    </message>
    <message>
        <source>its copied audio differs from the original</source>
        <translation>его скопированные аудиоданные отличаются от исходных</translation>
    </message>
    <message>
        <source>it was changed while it was copied</source>
        <translation>он был изменён во время копирования</translation>
    </message>
    <message>
        <source>its new copy cannot be examined: %1</source>
        <translation>не удаётся проверить его новую копию: %1</translation>
    </message>
    <message>
        <source>its new copy cannot be examined</source>
        <translation>не удаётся проверить его новую копию</translation>
    </message>
    <message>
        <source>a new copy of it cannot keep its owner and group: %1</source>
        <translation>новой копии не удаётся сохранить его владельца и группу: %1</translation>
    </message>
    <message>
        <source>its extended attributes cannot be read: %1</source>
        <translation>не удаётся прочитать его расширенные атрибуты: %1</translation>
    </message>
    <message>
        <source>a new copy of it cannot keep its extended attribute %1: %2</source>
        <translation>новой копии не удаётся сохранить его расширенный атрибут %1: %2</translation>
    </message>
    <message>
        <source>a new copy of it cannot keep its mode: %1</source>
        <translation>новой копии не удаётся сохранить его права доступа: %1</translation>
    </message>
    <message>
        <source>changed since the batch</source>
        <translation>изменён после пакетной операции</translation>
    </message>
    <message>
        <source>changed since the batch: it is %1 long, not the %2 it had</source>
        <translation>изменён после пакетной операции: его длина %1, а не прежние %2</translation>
    </message>
    <message>
        <source>changed since the batch: it is %1 long, not the %2 the batch left</source>
        <translation>изменён после пакетной операции: его длина %1, а не %2, оставленные операцией</translation>
    </message>
    <message>
        <source>changed since the batch: its ID3v2 tag is neither the old one nor the one the batch wrote</source>
        <translation>изменён после пакетной операции: его тег ID3v2 ни прежний, ни записанный операцией</translation>
    </message>
    <message>
        <source>changed since the batch: its ID3v2 tag is not the one the batch wrote</source>
        <translation>изменён после пакетной операции: его тег ID3v2 не тот, что записала операция</translation>
    </message>
    <message>
        <source>the journal does not give back its old ID3v2 tag</source>
        <translation>журнал не позволяет восстановить его старый тег ID3v2</translation>
    </message>
    <message>
        <source>its old ID3v2 tag cannot be put back: %1</source>
        <translation>не удаётся вернуть его старый тег ID3v2: %1</translation>
    </message>
    <message>
        <source>its old file cannot be rebuilt: %1</source>
        <translation>не удаётся воссоздать его прежний файл: %1</translation>
    </message>
    <message>
        <source>its old file cannot be put back: %1</source>
        <translation>не удаётся вернуть его прежний файл на место: %1</translation>
    </message>
    <message>
        <source>put back, but its folder is not confirmed on disk: %1</source>
        <translation>восстановлен, но сохранение его папки на диске не подтверждено: %1</translation>
    </message>
    <message>
        <source>its new copy is not confirmed on disk: %1</source>
        <translation>сохранение его новой копии на диске не подтверждено: %1</translation>
    </message>
    <message>
        <source>written, but its folder is not confirmed on disk: %1</source>
        <translation>записан, но сохранение его папки на диске не подтверждено: %1</translation>
    </message>
</context>
<context>
    <name>TBarCustomizeDialog</name>
    <message>
        <source>Customize</source>
        <translation>Настройка</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Категории:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Команды:</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Категории</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
</context>
<context>
    <name>TBarManager</name>
    <message>
        <source>Add or Remove Buttons</source>
        <translation>Добавить или убрать кнопки</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Настроить...</translation>
    </message>
</context>
<context>
    <name>TBatchDialog</name>
    <message>
        <source>Tag Selected Files</source>
        <translation>Теги выбранных файлов</translation>
    </message>
    <message>
        <source>&amp;Tags</source>
        <translation>&amp;Теги</translation>
    </message>
    <message>
        <source>&amp;Rename from Tags</source>
        <translation>&amp;Переименование по тегам</translation>
    </message>
    <message>
        <source>Tags of the selected files</source>
        <translation>Теги выбранных файлов</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Задать полю</translation>
    </message>
    <message>
        <source>to</source>
        <translation>значение</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Selected rows only</source>
        <translation>Только выделенные строки</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Задать</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Шаблон имён файлов</translation>
    </message>
    <message>
        <source>%TR% - %A% - %T%   (empty: &quot;Artist - Title&quot;)</source>
        <translation>%TR% - %A% - %T%   (пусто: «Исполнитель - Название»)</translation>
    </message>
    <message>
        <source>Fill from &amp;Names</source>
        <translation>Из &amp;имён файлов</translation>
    </message>
    <message>
        <source>Fill from ID3v&amp;2</source>
        <translation>Из ID3v&amp;2</translation>
    </message>
    <message>
        <source>&amp;Case</source>
        <translation>&amp;Регистр</translation>
    </message>
    <message>
        <source>To &amp;ASCII</source>
        <translation>В &amp;ASCII</translation>
    </message>
    <message>
        <source>Tags in %1. Marked cells are cut or not written; their tooltips say why.</source>
        <translation>Теги в кодировке %1. Отмеченные ячейки обрезаются или не записываются; почему — сказано в подсказках.</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <source>Rename template</source>
        <translation>Шаблон переименования</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>Пр&amp;осмотр</translation>
    </message>
    <message>
        <source>Names come from the tags as the files hold them; write the tags first. A name that is taken is never overwritten.</source>
        <translation>Имена берутся из тегов в том виде, в каком они записаны в файлах; сначала запишите теги. Занятое имя никогда не перезаписывается.</translation>
    </message>
    <message>
        <source>New names</source>
        <translation>Новые имена</translation>
    </message>
    <message>
        <source>Reading the tags</source>
        <translation>Чтение тегов</translation>
    </message>
    <message numerus="yes">
        <source>Write %n tag(s)</source>
        <translation>
            <numerusform>Записать %n тег</numerusform>
            <numerusform>Записать %n тега</numerusform>
            <numerusform>Записать %n тегов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rename %n file(s)</source>
        <translation>
            <numerusform>Переименовать %n файл</numerusform>
            <numerusform>Переименовать %n файла</numerusform>
            <numerusform>Переименовать %n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>The pattern &quot;%1&quot; cannot be used: %2.</source>
        <translation>Шаблон «%1» нельзя использовать: %2.</translation>
    </message>
    <message>
        <source>Reading the ID3v2 tags</source>
        <translation>Чтение тегов ID3v2</translation>
    </message>
    <message>
        <source>The texts cannot be turned into ASCII: %1</source>
        <translation>Тексты не удаётся перевести в ASCII: %1</translation>
    </message>
    <message>
        <source>Writing the tags</source>
        <translation>Запись тегов</translation>
    </message>
    <message>
        <source>No tag was written: %1.</source>
        <translation>Ни один тег не записан: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n tag(s) written.</source>
        <translation>
            <numerusform>Прервано: записан %n тег.</numerusform>
            <numerusform>Прервано: записано %n тега.</numerusform>
            <numerusform>Прервано: записано %n тегов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) written.</source>
        <translation>
            <numerusform>Записан %n тег.</numerusform>
            <numerusform>Записано %n тега.</numerusform>
            <numerusform>Записано %n тегов.</numerusform>
        </translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; cannot be used: %2.</source>
        <translation>Шаблон «%1» нельзя использовать: %2.</translation>
    </message>
    <message>
        <source>Making the new names</source>
        <translation>Составление новых имён</translation>
    </message>
    <message>
        <source>Renaming the files</source>
        <translation>Переименование файлов</translation>
    </message>
    <message>
        <source>No file was renamed: %1.</source>
        <translation>Ни один файл не переименован: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n file(s) renamed.</source>
        <translation>
            <numerusform>Прервано: переименован %n файл.</numerusform>
            <numerusform>Прервано: переименовано %n файла.</numerusform>
            <numerusform>Прервано: переименовано %n файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) renamed.</source>
        <translation>
            <numerusform>Переименован %n файл.</numerusform>
            <numerusform>Переименовано %n файла.</numerusform>
            <numerusform>Переименовано %n файлов.</numerusform>
        </translation>
    </message>
    <message>
        <source>Trans&amp;literate what the code page cannot hold</source>
        <translation>&amp;Транслитерировать то, чего нет в кодировке</translation>
    </message>
    <message>
        <source>In the selected cells, or in every cell when none is selected</source>
        <translation>В выделенных ячейках или во всех, если ничего не выделено</translation>
    </message>
    <message>
        <source>The texts cannot be transliterated: %1</source>
        <translation>Тексты не удаётся транслитерировать: %1</translation>
    </message>
    <message>
        <source>%1: %2 kept as it was: %3</source>
        <translation>%1: поле «%2» оставлено прежним: %3</translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) in the grid are not written yet.</source>
        <translation>
            <numerusform>В таблице не записан %n тег.</numerusform>
            <numerusform>В таблице не записано %n тега.</numerusform>
            <numerusform>В таблице не записано %n тегов.</numerusform>
        </translation>
    </message>
    <message>
        <source>Write them to the files before closing?</source>
        <translation>Записать их в файлы перед закрытием?</translation>
    </message>
    <message>
        <source>C&amp;opy ID3v1 → ID3v2...</source>
        <translation>&amp;Копировать ID3v1 → ID3v2...</translation>
    </message>
    <message>
        <source>Copies the ID3v1 tags of the selected files, as the files hold them, into their ID3v2 tags</source>
        <translation>Копирует теги ID3v1 выбранных файлов в том виде, в каком они записаны в файлах, в их теги ID3v2</translation>
    </message>
    <message>
        <source>Select the files whose ID3v1 tags are to be copied into their ID3v2 tags.</source>
        <translation>Выберите файлы, теги ID3v1 которых нужно скопировать в их теги ID3v2.</translation>
    </message>
    <message>
        <source>Write the ID3v1 tags first: %1 of the selected have changes not written yet.</source>
        <translation>Сначала запишите теги ID3v1: в выбранных файлах есть ещё не записанные изменения (%1).</translation>
    </message>
    <message>
        <source>The ID3v2 tags say what the ID3v1 tags say already.</source>
        <translation>Теги ID3v2 уже содержат то же, что и теги ID3v1.</translation>
    </message>
    <message>
        <source>Copying the tags into ID3v2</source>
        <translation>Копирование тегов в ID3v2</translation>
    </message>
    <message>
        <source>No tag was copied: %1.</source>
        <translation>Ни один тег не скопирован: %1.</translation>
    </message>
    <message>
        <source>Cancelled: %1 copied.</source>
        <translation>Отменено; скопировано: %1.</translation>
    </message>
    <message>
        <source>%1 copied.</source>
        <translation>Скопировано: %1.</translation>
    </message>
</context>
<context>
    <name>TBatchGridModel</name>
    <message>
        <source>Not written: %1</source>
        <translation>Не записано: %1</translation>
    </message>
    <message>
        <source>Not filled: %1</source>
        <translation>Не заполнено: %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Not written, the file keeps its own: %1. The other fields of the row are written.</source>
        <translation>Не записано, в файле остаётся прежнее значение: %1. Остальные поля строки записываются.</translation>
    </message>
    <message>
        <source>Kept as the file has them: %1</source>
        <translation>Оставлены как в файле: %1</translation>
    </message>
</context>
<context>
    <name>TBatchSummary</name>
    <message>
        <source>Not done:</source>
        <translation>Не выполнено:</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s)</source>
        <translation>
            <numerusform>%1 файл</numerusform>
            <numerusform>%1 файла</numerusform>
            <numerusform>%1 файлов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCodePageDialog</name>
    <message>
        <source>Tag Code Page</source>
        <translation>Кодировка тегов</translation>
    </message>
    <message>
        <source>The texts as each code page reads them</source>
        <translation>Тексты в прочтении каждой кодировки</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>Использовать %1</translation>
    </message>
</context>
<context>
    <name>TCodePages</name>
    <message>
        <source>Western European (&amp;ISO-8859-1, Latin-1)</source>
        <translation>Западноевропейская (&amp;ISO-8859-1, Latin-1)</translation>
    </message>
    <message>
        <source>Western European with &amp;Euro (ISO-8859-15)</source>
        <translation>Западноевропейская с &amp;евро (ISO-8859-15)</translation>
    </message>
    <message>
        <source>Western European (&amp;Windows-1252)</source>
        <translation>Западноевропейская (&amp;Windows-1252)</translation>
    </message>
    <message>
        <source>Central European (Windows-125&amp;0)</source>
        <translation>Центральноевропейская (Windows-125&amp;0)</translation>
    </message>
    <message>
        <source>Central European (ISO-8859-&amp;2)</source>
        <translation>Центральноевропейская (ISO-8859-&amp;2)</translation>
    </message>
    <message>
        <source>Baltic (Windows-125&amp;7)</source>
        <translation>Балтийская (Windows-125&amp;7)</translation>
    </message>
    <message>
        <source>Cyrillic (Windows-125&amp;1)</source>
        <translation>Кириллица (Windows-125&amp;1)</translation>
    </message>
    <message>
        <source>Cyrillic, Russian (&amp;KOI8-R)</source>
        <translation>Кириллица, русский (&amp;KOI8-R)</translation>
    </message>
    <message>
        <source>Cyrillic, Ukrainian (KOI8-&amp;U)</source>
        <translation>Кириллица, украинский (KOI8-&amp;U)</translation>
    </message>
    <message>
        <source>Greek (Windows-125&amp;3)</source>
        <translation>Греческая (Windows-125&amp;3)</translation>
    </message>
    <message>
        <source>Turkish (Windows-125&amp;4)</source>
        <translation>Турецкая (Windows-125&amp;4)</translation>
    </message>
</context>
<context>
    <name>TExportDialog</name>
    <message>
        <source>Export List</source>
        <translation>Экспорт списка</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>&amp;Selected files</source>
        <translation>&amp;Выбранные файлы</translation>
    </message>
    <message>
        <source>Current &amp;folder</source>
        <translation>Текущая &amp;папка</translation>
    </message>
    <message>
        <source>Current folder and s&amp;ubfolders</source>
        <translation>Текущая папка и в&amp;ложенные папки</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <source>Template file</source>
        <translation>Файл шаблона</translation>
    </message>
    <message>
        <source>&amp;Template:</source>
        <translation>&amp;Шаблон:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Обзор...</translation>
    </message>
    <message>
        <source>Browse for a template file</source>
        <translation>Выбрать файл шаблона</translation>
    </message>
    <message>
        <source>Template &amp;file:</source>
        <translation>&amp;Файл шаблона:</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Файл результата</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>Об&amp;зор...</translation>
    </message>
    <message>
        <source>Browse for the output file</source>
        <translation>Выбрать файл результата</translation>
    </message>
    <message>
        <source>&amp;Output file:</source>
        <translation>Файл &amp;результата:</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Preview (the first %n file(s)):</source>
        <translation>
            <numerusform>Прос&amp;мотр (первый %n файл):</numerusform>
            <numerusform>Прос&amp;мотр (первые %n файла):</numerusform>
            <numerusform>Прос&amp;мотр (первые %n файлов):</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Экспорт</translation>
    </message>
    <message>
        <source>Template File</source>
        <translation>Файл шаблона</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Файл результата</translation>
    </message>
    <message>
        <source>The output file is one of the files to list.</source>
        <translation>Файл результата — один из файлов списка.</translation>
    </message>
</context>
<context>
    <name>TExportRun</name>
    <message>
        <source>Looking for files...</source>
        <translation>Поиск файлов...</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s) analysed
%2</source>
        <translation>
            <numerusform>Проанализировано %1 из %n файла
%2</numerusform>
            <numerusform>Проанализировано %1 из %n файлов
%2</numerusform>
            <numerusform>Проанализировано %1 из %n файлов
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
            <numerusform>... и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>These files could not be read:
%1</source>
        <translation>Эти файлы не удалось прочитать:
%1</translation>
    </message>
    <message>
        <source>These files were left out:
%1</source>
        <translation>Эти файлы пропущены:
%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.
Replace it?</source>
        <translation>«%1» уже существует.
Заменить?</translation>
    </message>
    <message>
        <source>Export List</source>
        <translation>Экспорт списка</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is one of the files to list; it was not overwritten.</source>
        <translation>«%1» — один из файлов списка; он не перезаписан.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2</source>
        <translation>Не удалось записать «%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) listed in &quot;%1&quot;.</source>
        <translation>
            <numerusform>В «%1» внесён %n файл.</numerusform>
            <numerusform>В «%1» внесено %n файла.</numerusform>
            <numerusform>В «%1» внесено %n файлов.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFileProperties</name>
    <message>
        <source>Link to %1</source>
        <translation>Ссылка на %1</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Several types</source>
        <translation>Разные типы</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n объект</numerusform>
            <numerusform>%n объекта</numerusform>
            <numerusform>%n объектов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 byte(s)</source>
        <translation>
            <numerusform>%1 байт</numerusform>
            <numerusform>%1 байта</numerusform>
            <numerusform>%1 байт</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFileTransfer</name>
    <message>
        <source>The move was cancelled.</source>
        <translation>Перемещение прервано.</translation>
    </message>
    <message>
        <source>The copy was cancelled.</source>
        <translation>Копирование прервано.</translation>
    </message>
    <message>
        <source>Moved:</source>
        <translation>Перемещено:</translation>
    </message>
    <message>
        <source>Copied:</source>
        <translation>Скопировано:</translation>
    </message>
    <message>
        <source>Partly moved (the rest is still where it was):</source>
        <translation>Перемещено частично (остальное осталось на месте):</translation>
    </message>
    <message>
        <source>Partly copied:</source>
        <translation>Скопировано частично:</translation>
    </message>
    <message>
        <source>Not moved:</source>
        <translation>Не перемещено:</translation>
    </message>
    <message>
        <source>Not copied:</source>
        <translation>Не скопировано:</translation>
    </message>
    <message>
        <source>a file named &quot;%1&quot; is in the way</source>
        <translation>мешает файл с именем «%1»</translation>
    </message>
    <message>
        <source>a folder named &quot;%1&quot; is in the way</source>
        <translation>мешает папка с именем «%1»</translation>
    </message>
    <message>
        <source>the copy in &quot;%1&quot; has the wrong size; the original was kept</source>
        <translation>копия в «%1» неверного размера; оригинал сохранён</translation>
    </message>
    <message>
        <source>its extended attributes cannot be read: %1</source>
        <translation>не удаётся прочитать его расширенные атрибуты: %1</translation>
    </message>
    <message>
        <source>its extended attribute %1 cannot be copied: %2</source>
        <translation>не удаётся скопировать его расширенный атрибут %1: %2</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>a folder cannot be put into itself</source>
        <translation>папку нельзя поместить в неё саму</translation>
    </message>
</context>
<context>
    <name>TFolderModel</name>
    <message>
        <source>This name is not UTF-8; its bytes are: %1</source>
        <translation>Это имя не в UTF-8; его байты: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Дата изменения</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Исполнитель</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Альбом</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Жанр</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Битрейт</translation>
    </message>
    <message>
        <source>ID3v2</source>
        <translation>ID3v2</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1: не обычный файл</translation>
    </message>
    <message>
        <source>%1: not an INI file</source>
        <translation>%1: не файл INI</translation>
    </message>
    <message>
        <source>%1: the settings could not be laid out</source>
        <translation>%1: не удалось подготовить настройки к записи</translation>
    </message>
    <message>
        <source>checking the file</source>
        <translation>при проверке файла</translation>
    </message>
    <message>
        <source>creating a temporary file</source>
        <translation>при создании временного файла</translation>
    </message>
    <message>
        <source>setting permissions</source>
        <translation>при установке прав доступа</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>при записи</translation>
    </message>
    <message>
        <source>flushing</source>
        <translation>при сбросе на диск</translation>
    </message>
    <message>
        <source>closing</source>
        <translation>при закрытии</translation>
    </message>
    <message>
        <source>replacing</source>
        <translation>при замене</translation>
    </message>
</context>
<context>
    <name>TInspectorModel</name>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>TListFilter</name>
    <message>
        <source>All Files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Without an ID3v1 Tag</source>
        <translation>Без тега ID3v1</translation>
    </message>
    <message>
        <source>Not MPEG Audio</source>
        <translation>Не аудио MPEG</translation>
    </message>
    <message>
        <source>ID3v1 and ID3v2 Disagree</source>
        <translation>ID3v1 и ID3v2 расходятся</translation>
    </message>
</context>
<context>
    <name>TListFilterBar</name>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Show only the items whose names, or tags with the tag columns on, hold this text (Ctrl+F)</source>
        <translation>Показывать только объекты, в именах которых (или в тегах, если включены столбцы тегов) есть этот текст (Ctrl+F)</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показывать</translation>
    </message>
    <message>
        <source>Show only the files of one kind</source>
        <translation>Показывать только файлы одного вида</translation>
    </message>
</context>
<context>
    <name>TLocationField</name>
    <message>
        <source>Location</source>
        <translation>Расположение</translation>
    </message>
    <message>
        <source>Folder or file to go to</source>
        <translation>Папка или файл для перехода</translation>
    </message>
    <message>
        <source>Type or paste a path and press Enter (Ctrl+L)</source>
        <translation>Введите или вставьте путь и нажмите Enter (Ctrl+L)</translation>
    </message>
</context>
<context>
    <name>TMessageBoxDialogs</name>
    <message>
        <source>&quot;%1&quot; already exists.
Replace it with &quot;%2&quot;?</source>
        <translation>«%1» уже существует.
Заменить на «%2»?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Пропустить</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Оставить оба</translation>
    </message>
    <message>
        <source>&amp;Apply to all</source>
        <translation>Применить ко &amp;всем</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Complete</source>
        <translation>&amp;Завершить</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Позже</translation>
    </message>
</context>
<context>
    <name>TOperationText</name>
    <message numerus="yes">
        <source>the tags of %1 file(s) in %2</source>
        <translation>
            <numerusform>теги %1 файла в %2</numerusform>
            <numerusform>теги %1 файлов в %2</numerusform>
            <numerusform>теги %1 файлов в %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the renaming of %1 file(s) in %2</source>
        <translation>
            <numerusform>переименование %1 файла в %2</numerusform>
            <numerusform>переименование %1 файлов в %2</numerusform>
            <numerusform>переименование %1 файлов в %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the new tag of &apos;%1&apos;</source>
        <translation>новый тег «%1»</translation>
    </message>
    <message>
        <source>the removal of the tag of &apos;%1&apos;</source>
        <translation>удаление тега «%1»</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 в %2</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>отменено</translation>
    </message>
    <message>
        <source>cut short</source>
        <translation>прервано</translation>
    </message>
    <message numerus="yes">
        <source>undone in part: %1 file(s) still to be put back</source>
        <translation>
            <numerusform>отменено частично: ещё не восстановлен %1 файл</numerusform>
            <numerusform>отменено частично: ещё не восстановлено %1 файла</numerusform>
            <numerusform>отменено частично: ещё не восстановлено %1 файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>being written by another program</source>
        <translation>записывается другой программой</translation>
    </message>
    <message>
        <source>not used: %1</source>
        <translation>не используется: %1</translation>
    </message>
    <message numerus="yes">
        <source>the copy of the ID3v1 tags of %1 file(s) into ID3v2 in %2</source>
        <translation>
            <numerusform>копирование тегов ID3v1 %1 файла в ID3v2 в %2</numerusform>
            <numerusform>копирование тегов ID3v1 %1 файлов в ID3v2 в %2</numerusform>
            <numerusform>копирование тегов ID3v1 %1 файлов в ID3v2 в %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPermanentDelete</name>
    <message>
        <source>the deletion was cancelled before it came here</source>
        <translation>удаление прервано, не дойдя до этого места</translation>
    </message>
    <message>
        <source>another file system is mounted here; it was left alone</source>
        <translation>здесь смонтирована другая файловая система; её не трогали</translation>
    </message>
    <message>
        <source>the deletion was cancelled; the rest of this folder was left</source>
        <translation>удаление прервано; остальное в этой папке осталось</translation>
    </message>
    <message>
        <source>it is your home folder or holds it</source>
        <translation>это ваша домашняя папка или в ней находится</translation>
    </message>
    <message>
        <source>it is a trash folder or holds one</source>
        <translation>это папка корзины или содержит её</translation>
    </message>
    <message numerus="yes">
        <source>
%1: %n entries in it were deleted; these were left (with the folders that hold them):</source>
        <translation>
            <numerusform>
%1: удалён %n элемент внутри; остались эти (вместе с папками, в которых они лежат):</numerusform>
            <numerusform>
%1: удалено %n элемента внутри; остались эти (вместе с папками, в которых они лежат):</numerusform>
            <numerusform>
%1: удалено %n элементов внутри; остались эти (вместе с папками, в которых они лежат):</numerusform>
        </translation>
    </message>
    <message>
        <source>The permanent deletion was cancelled.</source>
        <translation>Окончательное удаление прервано.</translation>
    </message>
    <message>
        <source>Not everything could be deleted.</source>
        <translation>Удалить удалось не всё.</translation>
    </message>
    <message>
        <source>

Deleted for good:
%1</source>
        <translation>

Удалено окончательно:
%1</translation>
    </message>
    <message>
        <source>

Not deleted, or only in part:</source>
        <translation>

Не удалено или удалено частично:</translation>
    </message>
    <message>
        <source>

Not touched:
%1</source>
        <translation>

Не тронуто:
%1</translation>
    </message>
    <message>
        <source>No trash can hold these items:</source>
        <translation>Ни одна корзина не может принять эти объекты:</translation>
    </message>
    <message>
        <source>

Delete them permanently? This cannot be undone.</source>
        <translation>

Удалить их окончательно? Это действие нельзя отменить.</translation>
    </message>
</context>
<context>
    <name>TProgressBox</name>
    <message numerus="yes">
        <source>%Ln item(s) so far</source>
        <translation>
            <numerusform>пока %Ln объект</numerusform>
            <numerusform>пока %Ln объекта</numerusform>
            <numerusform>пока %Ln объектов</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Прерывание…</translation>
    </message>
</context>
<context>
    <name>TPropertiesDialog</name>
    <message>
        <source>Properties of %1</source>
        <translation>Свойства: %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Расположение:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message numerus="yes">
        <source>, %n file(s)</source>
        <translation>
            <numerusform>, %n файл</numerusform>
            <numerusform>, %n файла</numerusform>
            <numerusform>, %n файлов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n folder(s)</source>
        <translation>
            <numerusform>, %n папка</numerusform>
            <numerusform>, %n папки</numerusform>
            <numerusform>, %n папок</numerusform>
        </translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Изменён:</translation>
    </message>
    <message>
        <source>Permissions:</source>
        <translation>Права доступа:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Владелец:</translation>
    </message>
</context>
<context>
    <name>TRenameCheck</name>
    <message>
        <source>A name cannot be empty.</source>
        <translation>Имя не может быть пустым.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as a name.</source>
        <translation>«%1» нельзя использовать как имя.</translation>
    </message>
    <message>
        <source>A name cannot contain &quot;/&quot;.</source>
        <translation>Имя не может содержать «/».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists in this folder.</source>
        <translation>«%1» уже есть в этой папке.</translation>
    </message>
</context>
<context>
    <name>TRenamePreviewModel</name>
    <message>
        <source>&quot;/&quot; and control characters replaced by &quot;_&quot;</source>
        <translation>«/» и управляющие символы заменены на «_»</translation>
    </message>
    <message>
        <source>cut to 255 bytes</source>
        <translation>обрезано до 255 байт</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>без изменений</translation>
    </message>
    <message>
        <source>clash: %1</source>
        <translation>конфликт: %1</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>ошибка: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Новое имя</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>not read: cancelled</source>
        <translation>не прочитан: прервано</translation>
    </message>
    <message>
        <source>title</source>
        <translation>название</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>исполнитель</translation>
    </message>
    <message>
        <source>album</source>
        <translation>альбом</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>комментарий</translation>
    </message>
    <message>
        <source>made from the ID3v1 %1, cut to its bytes; the ID3v2 tag holds it whole (%2)</source>
        <translation>составлено из ID3v1 (%1), обрезанного по байтам; тег ID3v2 содержит полный текст (%2)</translation>
    </message>
</context>
<context>
    <name>TShellCombo</name>
    <message>
        <source>Home (%1)</source>
        <translation>Домашняя папка (%1)</translation>
    </message>
    <message>
        <source>Places</source>
        <translation>Места</translation>
    </message>
</context>
<context>
    <name>TShellContextMenu</name>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Вы&amp;резать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>Пере&amp;именовать</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Новая папка</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>&amp;Свойства</translation>
    </message>
    <message>
        <source>Ta&amp;g Selected Files...</source>
        <translation>&amp;Теги выбранных файлов...</translation>
    </message>
</context>
<context>
    <name>TShellList</name>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Ссылка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Файл %1</translation>
    </message>
    <message>
        <source>ends inside its first frames</source>
        <translation>обрывается внутри первых кадров</translation>
    </message>
    <message>
        <source>not MPEG audio</source>
        <translation>не аудио MPEG</translation>
    </message>
    <message>
        <source>no ID3v1 tag</source>
        <translation>нет тега ID3v1</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Новая папка</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>The ID3v2 tag differs from the ID3v1 tag in: %1.</source>
        <translation>Тег ID3v2 расходится с тегом ID3v1 в полях: %1.</translation>
    </message>
    <message>
        <source>The ID3v2 tag has none.</source>
        <translation>В теге ID3v2 этого значения нет.</translation>
    </message>
    <message>
        <source>The ID3v2 tag says “%1”.</source>
        <translation>В теге ID3v2: «%1».</translation>
    </message>
</context>
<context>
    <name>TShellOperations</name>
    <message>
        <source>Moving files</source>
        <translation>Перемещение файлов</translation>
    </message>
    <message>
        <source>Copying files</source>
        <translation>Копирование файлов</translation>
    </message>
    <message>
        <source>These items could not be moved:</source>
        <translation>Эти объекты не удалось переместить:</translation>
    </message>
    <message>
        <source>These items could not be copied:</source>
        <translation>Эти объекты не удалось скопировать:</translation>
    </message>
    <message numerus="yes">
        <source>Move the %n selected item(s) to the trash?</source>
        <translation>
            <numerusform>Переместить %n выбранный объект в корзину?</numerusform>
            <numerusform>Переместить %n выбранных объекта в корзину?</numerusform>
            <numerusform>Переместить %n выбранных объектов в корзину?</numerusform>
        </translation>
    </message>
    <message>
        <source>Moving to the trash</source>
        <translation>Перемещение в корзину</translation>
    </message>
    <message>
        <source>%1; it is never deleted for good: %2</source>
        <translation>%1; окончательно это не удаляется никогда: %2</translation>
    </message>
    <message>
        <source>These items could not be deleted:</source>
        <translation>Эти объекты не удалось удалить:</translation>
    </message>
    <message>
        <source>The move to the trash was cancelled; these items were left:
%1</source>
        <translation>Перемещение в корзину прервано; эти объекты остались:
%1</translation>
    </message>
    <message>
        <source>Deleting permanently</source>
        <translation>Окончательное удаление</translation>
    </message>
    <message>
        <source>Counting</source>
        <translation>Подсчёт</translation>
    </message>
    <message>
        <source>the file system refused it.</source>
        <translation>файловая система отказала.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be renamed to &quot;%2&quot;: %3</source>
        <translation>Не удаётся переименовать «%1» в «%2»: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; renamed to &quot;%2&quot;</source>
        <translation>«%1» переименован в «%2»</translation>
    </message>
</context>
<context>
    <name>TShellTree</name>
    <message>
        <source>Folders</source>
        <translation>Папки</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Новая папка</translation>
    </message>
</context>
<context>
    <name>TStartArguments</name>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>Usage: korvid [OPTION]... [FOLDER | FILE...]
Edit the ID3 version 1 tags of MPEG audio files.

Opens FOLDER, or the folder of the first FILE with the FILEs of that
folder selected and the first one shown; without either, the folder of
the last session.

  -h, --help     show this help and exit
      --version  show the version and exit

The options of Qt (-platform, -style, ...) are taken as well.
</source>
        <translation>Использование: korvid [ПАРАМЕТР]... [ПАПКА | ФАЙЛ...]
Редактирует теги ID3 версии 1 аудиофайлов MPEG.

Открывает ПАПКУ или папку первого ФАЙЛА, выделив ФАЙЛЫ из этой папки
и показав первый из них; без них — папку последнего сеанса.

  -h, --help     показать эту справку и выйти
      --version  показать версию и выйти

Принимаются также параметры Qt (-platform, -style, ...).
</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <source>it is neither a folder nor a file</source>
        <translation>это ни папка, ни файл</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>«%1» находится не в «%2»</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n more not opened)</source>
        <translation>
            <numerusform>%1 (ещё %n не открыт)</numerusform>
            <numerusform>%1 (ещё %n не открыты)</numerusform>
            <numerusform>%1 (ещё %n не открыты)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTagCopyDialog</name>
    <message>
        <source>Copy ID3v1 → ID3v2</source>
        <translation>Копирование ID3v1 → ID3v2</translation>
    </message>
    <message>
        <source>Frames that change</source>
        <translation>Изменяемые кадры</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Кадр</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Было</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Станет</translation>
    </message>
    <message>
        <source>%1: not copied: %2</source>
        <translation>%1: не скопировано: %2</translation>
    </message>
    <message>
        <source>Files not copied and fields left out</source>
        <translation>Нескопированные файлы и пропущенные поля</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
</context>
<context>
    <name>TTagCopyPreview</name>
    <message>
        <source>Copy the ID3v1 tag of 1 file into its ID3v2 tag?</source>
        <translation>Скопировать тег ID3v1 одного файла в его тег ID3v2?</translation>
    </message>
    <message>
        <source>Copy the ID3v1 tags of %1 files into their ID3v2 tags?</source>
        <translation>Скопировать теги ID3v1 в теги ID3v2 (файлов: %1)?</translation>
    </message>
    <message>
        <source>%1 written in place</source>
        <translation>записано на месте: %1</translation>
    </message>
    <message>
        <source>%1 written as a new copy renamed over the old one</source>
        <translation>записано новой копией вместо старой: %1</translation>
    </message>
    <message>
        <source>%1 given a new ID3v2.3 tag</source>
        <translation>получили новый тег ID3v2.3: %1</translation>
    </message>
    <message>
        <source>%1 not copied</source>
        <translation>не скопировано: %1</translation>
    </message>
</context>
<context>
    <name>TTrash</name>
    <message>
        <source>the trash refused it</source>
        <translation>корзина отказала</translation>
    </message>
    <message>
        <source>the trash folder &quot;%1&quot; is not an absolute path</source>
        <translation>путь к папке корзины «%1» не абсолютный</translation>
    </message>
</context>
<context>
    <name>TUndoHistoryDialog</name>
    <message>
        <source>Undo History</source>
        <translation>Журнал отмены</translation>
    </message>
    <message>
        <source>The newest first. Undoing one undoes every newer one first, each file put back as it was.</source>
        <translation>Сначала самые новые. Отмена операции сначала отменяет все более новые; каждый файл возвращается в прежнее состояние.</translation>
    </message>
    <message>
        <source>Undo history</source>
        <translation>Журнал отмены</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Что</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Когда</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>&amp;Undo Down to Here</source>
        <translation>&amp;Отменить до этой операции</translation>
    </message>
</context>
<context>
    <name>TfmAbout</name>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>Основано на</translation>
    </message>
    <message>
        <source>Could not open %1: no program on this system accepted it.</source>
        <translation>Не удалось открыть %1: ни одна программа в системе не приняла ссылку.</translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Batches need a folder for their journal: set HOME or XDG_STATE_HOME.</source>
        <translation>Пакетным операциям нужна папка для журнала: задайте HOME или XDG_STATE_HOME.</translation>
    </message>
    <message>
        <source>Another program is writing a batch now. Try again once it has finished.</source>
        <translation>Другая программа сейчас выполняет пакетную операцию. Повторите попытку, когда она закончит.</translation>
    </message>
    <message>
        <source>Completing the last batch</source>
        <translation>Завершение последней пакетной операции</translation>
    </message>
    <message>
        <source>The last batch was not completed: %1.</source>
        <translation>Последняя пакетная операция не завершена: %1.</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Новая папка</translation>
    </message>
    <message numerus="yes">
        <source>Too long for the tag: it keeps the first %1 of these %n character(s).</source>
        <translation>
            <numerusform>Слишком длинно для тега: сохранятся первые %1 из %n символа.</numerusform>
            <numerusform>Слишком длинно для тега: сохранятся первые %1 из %n символов.</numerusform>
            <numerusform>Слишком длинно для тега: сохранятся первые %1 из %n символов.</numerusform>
        </translation>
    </message>
    <message>
        <source> Objects: %1</source>
        <translation> Объектов: %1</translation>
    </message>
    <message>
        <source> Selected: %1</source>
        <translation> Выделено: %1</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменено</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Сведения о файле</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;</source>
        <translation>Не удаётся открыть «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not listed under the file mask &quot;%2&quot;</source>
        <translation>«%1» не показывается при маске файлов «%2»</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Не удаётся записать в %1</translation>
    </message>
    <message>
        <source>The tag encoding &quot;%1&quot; in the settings file &quot;%2&quot; cannot be used: %3. ID3 tags are read and written in %4.</source>
        <translation>Кодировку тегов «%1» из файла настроек «%2» нельзя использовать: %3. Теги ID3 читаются и записываются в кодировке %4.</translation>
    </message>
    <message>
        <source>No Recent Folders</source>
        <translation>Нет последних папок</translation>
    </message>
    <message>
        <source> Objects:</source>
        <translation> Объектов:</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Выделено:</translation>
    </message>
    <message>
        <source>Do you want to write ID3 tag to &quot;%1&quot;?</source>
        <translation>Записать тег ID3 в «%1»?</translation>
    </message>
    <message>
        <source>%1: %2.

The ID3 tag was not written to &quot;%3&quot;.</source>
        <translation>%1: %2.

Тег ID3 не записан в «%3».</translation>
    </message>
    <message>
        <source>Error writing ID3 tag to &quot;%1&quot;</source>
        <translation>Ошибка записи тега ID3 в «%1»</translation>
    </message>
    <message>
        <source>Do you want to remove ID3 tag from &quot;%1&quot;?</source>
        <translation>Удалить тег ID3 из «%1»?</translation>
    </message>
    <message>
        <source>Error removing ID3 tag from &quot;%1&quot;</source>
        <translation>Ошибка удаления тега ID3 из «%1»</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Отменить %1</translation>
    </message>
    <message>
        <source>There is nothing to undo.</source>
        <translation>Отменять нечего.</translation>
    </message>
    <message>
        <source>Everything the undo history holds is undone already.</source>
        <translation>Всё, что есть в журнале отмены, уже отменено.</translation>
    </message>
    <message>
        <source>The journal of the newest operation cannot be read: %1.</source>
        <translation>Журнал последней операции не удаётся прочитать: %1.</translation>
    </message>
    <message>
        <source>The journal of the newest operation is not used: %1.</source>
        <translation>Журнал последней операции не используется: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Undo the rest of %1 (%2), putting back the %3 file(s) not put back yet?</source>
        <translation>
            <numerusform>Отменить остаток операции (%1, %2) и восстановить ещё не восстановленный %3 файл?</numerusform>
            <numerusform>Отменить остаток операции (%1, %2) и восстановить ещё не восстановленные %3 файла?</numerusform>
            <numerusform>Отменить остаток операции (%1, %2) и восстановить ещё не восстановленные %3 файлов?</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo %1 (%2), putting back every file as it was?</source>
        <translation>Отменить операцию (%1, %2) и вернуть каждый файл в прежнее состояние?</translation>
    </message>
    <message>
        <source>There is no undo history: set HOME or XDG_STATE_HOME for its journal.</source>
        <translation>Журнала отмены нет: задайте HOME или XDG_STATE_HOME для его хранения.</translation>
    </message>
    <message>
        <source>A write was cut short: %1 (%2). The file may have its new tag or its old.

Undo puts it back as it was; Complete finishes the write.</source>
        <translation>Запись прервана: %1 (%2). В файле может оказаться как новый тег, так и старый.

«Отменить» вернёт файл в прежнее состояние; «Завершить» доведёт запись до конца.</translation>
    </message>
    <message>
        <source>A batch was cut short: %1 (%2). Some files may have their new tag or name, others the old.

Undo puts every file back as it was; Complete finishes the batch.</source>
        <translation>Пакетная операция прервана: %1 (%2). У одних файлов, возможно, уже новый тег или имя, у других — ещё старые.

«Отменить» вернёт каждый файл в прежнее состояние; «Завершить» доведёт операцию до конца.</translation>
    </message>
    <message>
        <source>Undoing</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Nothing was undone: %1.</source>
        <translation>Ничего не отменено: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 file(s) put back.</source>
        <translation>
            <numerusform>Прервано: восстановлен %1 файл.</numerusform>
            <numerusform>Прервано: восстановлено %1 файла.</numerusform>
            <numerusform>Прервано: восстановлено %1 файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) put back.</source>
        <translation>
            <numerusform>Восстановлен %1 файл.</numerusform>
            <numerusform>Восстановлено %1 файла.</numerusform>
            <numerusform>Восстановлено %1 файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) still to be put back: Undo tries again.</source>
        <translation>
            <numerusform>Ещё не восстановлен %1 файл: «Отменить» попробует снова.</numerusform>
            <numerusform>Ещё не восстановлено %1 файла: «Отменить» попробует снова.</numerusform>
            <numerusform>Ещё не восстановлено %1 файлов: «Отменить» попробует снова.</numerusform>
        </translation>
    </message>
    <message>
        <source>The older operations were left as they are until this one is undone whole.</source>
        <translation>Более старые операции оставлены как есть, пока эта не будет отменена полностью.</translation>
    </message>
    <message>
        <source>The undo stopped: %1.</source>
        <translation>Отмена остановлена: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 file(s) done.</source>
        <translation>
            <numerusform>Прервано: обработан %1 файл.</numerusform>
            <numerusform>Прервано: обработано %1 файла.</numerusform>
            <numerusform>Прервано: обработано %1 файлов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) completed.</source>
        <translation>
            <numerusform>Завершена обработка %1 файла.</numerusform>
            <numerusform>Завершена обработка %1 файлов.</numerusform>
            <numerusform>Завершена обработка %1 файлов.</numerusform>
        </translation>
    </message>
    <message>
        <source>The code page &quot;%1&quot; cannot be used: %2.</source>
        <translation>Кодировку «%1» нельзя использовать: %2.</translation>
    </message>
    <message>
        <source>ID3 tags are read and written in %1</source>
        <translation>Теги ID3 читаются и записываются в кодировке %1</translation>
    </message>
    <message>
        <source>Tag Code Page</source>
        <translation>Кодировка тегов</translation>
    </message>
    <message>
        <source>The name of a code page that iconv knows, such as CP866 or ISO-8859-5:</source>
        <translation>Название кодировки, известной iconv, например CP866 или ISO-8859-5:</translation>
    </message>
    <message>
        <source>the selected files</source>
        <translation>выбранных файлов</translation>
    </message>
    <message>
        <source>the files of this folder</source>
        <translation>файлов этой папки</translation>
    </message>
    <message>
        <source>There are no files to detect the code page of.</source>
        <translation>Нет файлов, для которых можно определить кодировку.</translation>
    </message>
    <message>
        <source>Reading the tags</source>
        <translation>Чтение тегов</translation>
    </message>
    <message>
        <source>The ID3 tags of %1 hold no letters beyond ASCII: every code page reads them alike.</source>
        <translation>В тегах ID3 %1 нет букв за пределами ASCII: все кодировки читают их одинаково.</translation>
    </message>
    <message>
        <source>The ID3 tags of %1 read best in %2. Choose the code page they were written in; nothing changes until you do.</source>
        <translation>Теги ID3 %1 лучше всего читаются в кодировке %2. Выберите кодировку, в которой они были записаны; до тех пор ничего не изменится.</translation>
    </message>
    <message>
        <source>The ID3 tag of &quot;%1&quot; was written, but its undo was not recorded whole: %2. The next start offers to undo or complete it.</source>
        <translation>Тег ID3 «%1» записан, но данные для его отмены сохранены не полностью: %2. При следующем запуске будет предложено отменить или завершить запись.</translation>
    </message>
    <message>
        <source>The handbook is not installed. It was looked for at:
%1</source>
        <translation>Руководство не установлено. Его искали здесь:
%1</translation>
    </message>
    <message>
        <source>No program opened the handbook &quot;%1&quot;.</source>
        <translation>Ни одна программа не открыла руководство «%1».</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: there is nothing there</source>
        <translation>Не удаётся открыть «%1»: там ничего нет</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source> Shown %1 of %2</source>
        <translation> Показано %1 из %2</translation>
    </message>
    <message>
        <source>The ID3 tag of &quot;%1&quot; has changes that are not written yet.

Write them to the file before going on?</source>
        <translation>В теге ID3 «%1» есть ещё не записанные изменения.

Записать их в файл, прежде чем продолжить?</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>изображение</translation>
    </message>
    <message>
        <source>lyrics</source>
        <translation>текст песни</translation>
    </message>
    <message>
        <source>synced lyrics</source>
        <translation>синхронизированный текст</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>комментарий</translation>
    </message>
    <message>
        <source>user text</source>
        <translation>пользовательский текст</translation>
    </message>
    <message>
        <source>user link</source>
        <translation>пользовательская ссылка</translation>
    </message>
    <message>
        <source>private data</source>
        <translation>частные данные</translation>
    </message>
    <message>
        <source>embedded object</source>
        <translation>встроенный объект</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>оценка</translation>
    </message>
    <message>
        <source>play count</source>
        <translation>счётчик воспроизведений</translation>
    </message>
    <message>
        <source>file identifier</source>
        <translation>идентификатор файла</translation>
    </message>
    <message>
        <source>chapter</source>
        <translation>глава</translation>
    </message>
    <message>
        <source>table of contents</source>
        <translation>оглавление</translation>
    </message>
    <message>
        <source>volume adjustment</source>
        <translation>регулировка громкости</translation>
    </message>
    <message>
        <source>CD identifier</source>
        <translation>идентификатор CD</translation>
    </message>
    <message>
        <source>ID3v2 Tag Info    &lt;Read Only&gt;</source>
        <translation>Тег ID3v2    &lt;только чтение&gt;</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Исполнитель</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Альбом</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Год</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Дорожка</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Жанр</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Other Frames</source>
        <translation>Другие кадры</translation>
    </message>
    <message>
        <source>The ID3v1 tag holds its first %1 bytes: %2.</source>
        <translation>Тег ID3v1 хранит первые %1 байт: %2.</translation>
    </message>
    <message>
        <source>The ID3v1 tag holds it in ASCII: %1.</source>
        <translation>Тег ID3v1 хранит этот текст в ASCII: %1.</translation>
    </message>
    <message>
        <source>The ID3v1 tag cannot hold it: %1.</source>
        <translation>Тег ID3v1 не может вместить этот текст: %1.</translation>
    </message>
    <message>
        <source>Differs from the ID3v1 tag, which says %1.</source>
        <translation>Отличается от тега ID3v1, где указано %1.</translation>
    </message>
    <message>
        <source>The ID3v2 tag has none; the ID3v1 tag says %1.</source>
        <translation>В теге ID3v2 значения нет; в теге ID3v1 указано %1.</translation>
    </message>
    <message>
        <source>The ID3v1 tag has none.</source>
        <translation>В теге ID3v1 значения нет.</translation>
    </message>
    <message>
        <source>Differs from the ID3v1 tag, which says %1; it cannot hold this: %2.</source>
        <translation>Отличается от тега ID3v1, где указано %1; это значение он вместить не может: %2.</translation>
    </message>
    <message>
        <source>reading…</source>
        <translation>чтение…</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>не читается</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Файл не удаётся прочитать: %1.</translation>
    </message>
    <message>
        <source>The tag is not read: %1.</source>
        <translation>Тег не читается: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 byte(s)</source>
        <translation>
            <numerusform>%1 байт</numerusform>
            <numerusform>%1 байта</numerusform>
            <numerusform>%1 байт</numerusform>
        </translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>The ID3v2 tag of the file is still being read.</source>
        <translation>Тег ID3v2 этого файла ещё читается.</translation>
    </message>
    <message>
        <source>The ID3v2 tag cannot be read: %1.</source>
        <translation>Тег ID3v2 не удаётся прочитать: %1.</translation>
    </message>
    <message>
        <source>The file has no ID3v2 tag to copy.</source>
        <translation>В файле нет тега ID3v2, который можно скопировать.</translation>
    </message>
    <message>
        <source>%1 “%2”: %3</source>
        <translation>%1 «%2»: %3</translation>
    </message>
    <message>
        <source>Not copied: %1.</source>
        <translation>Не скопировано: %1.</translation>
    </message>
    <message>
        <source>The ID3v1 rows hold what the ID3v2 tag holds already.</source>
        <translation>Строки ID3v1 уже содержат то же, что и тег ID3v2.</translation>
    </message>
    <message>
        <source>Save or undo the changes to the ID3v1 tag of &quot;%1&quot; first: the copy takes the tag as the file holds it.</source>
        <translation>Сначала сохраните или отмените изменения тега ID3v1 «%1»: копируется тег в том виде, в каком он записан в файле.</translation>
    </message>
    <message>
        <source>Reading the ID3v2 tag</source>
        <translation>Чтение тега ID3v2</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; cannot be copied into its ID3v2 tag: %2.</source>
        <translation>Тег ID3v1 «%1» нельзя скопировать в его тег ID3v2: %2.</translation>
    </message>
    <message>
        <source>The ID3v2 tag of &quot;%1&quot; says what its ID3v1 tag says already.</source>
        <translation>Тег ID3v2 «%1» уже содержит то же, что и тег ID3v1.</translation>
    </message>
    <message>
        <source>Copying the tag into ID3v2</source>
        <translation>Копирование тега в ID3v2</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; was not copied: %2.</source>
        <translation>Тег ID3v1 «%1» не скопирован: %2.</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; is copied into its ID3v2 tag.</source>
        <translation>Тег ID3v1 «%1» скопирован в его тег ID3v2.</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; was not copied.</source>
        <translation>Тег ID3v1 «%1» не скопирован.</translation>
    </message>
</context>
</TS>
