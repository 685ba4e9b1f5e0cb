<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>FileFacts</name>
    <message>
        <source>ID3 Tag Info      &lt;Updatable&gt;</source>
        <translation>ID3-Tag      &lt;änderbar&gt;</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Titelnummer</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>MPEG Info        &lt;Read Only&gt;</source>
        <translation>MPEG-Info     &lt;nur lesbar&gt;</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Header Offset</source>
        <translation>Header-Position</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Frame Size</source>
        <translation>Framegröße</translation>
    </message>
    <message>
        <source>Copyrighted</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Error Protection</source>
        <translation>Fehlerschutz</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>MPEG %1 Layer %2</source>
        <translation>MPEG %1 Layer %2</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Joint-Stereo</source>
        <translation>Joint Stereo</translation>
    </message>
    <message>
        <source>Dual-Channel</source>
        <translation>Zweikanal</translation>
    </message>
    <message>
        <source>Single-Channel</source>
        <translation>Einkanal</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>VBR</source>
        <translation>VBR</translation>
    </message>
    <message>
        <source>%1 (%2 sec)</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <source>%1 (%2 M)</source>
        <translation>%1 (%2 MiB)</translation>
    </message>
</context>
<context>
    <name>Korvid</name>
    <message>
        <source>Try &apos;korvid --help&apos; for more information.</source>
        <translation>»korvid --help« gibt weitere Informationen.</translation>
    </message>
</context>
<context>
    <name>LibraryNames</name>
    <message>
        <source>UPPER CASE</source>
        <translation>GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>lower case</source>
        <translation>kleinbuchstaben</translation>
    </message>
    <message>
        <source>First Letter Of Each Word</source>
        <translation>Jedes Wort Mit Großem Anfangsbuchstaben</translation>
    </message>
    <message>
        <source>First letter only</source>
        <translation>Nur der erste Buchstabe groß</translation>
    </message>
    <message>
        <source>EXTM3U playlist, paths relative to the playlist</source>
        <translation>EXTM3U-Wiedergabeliste, Pfade relativ zur Liste</translation>
    </message>
    <message>
        <source>Plain-text table by artist with totals</source>
        <translation>Texttabelle nach Interpret, mit Summen</translation>
    </message>
    <message>
        <source>CSV of every field</source>
        <translation>CSV mit allen Feldern</translation>
    </message>
    <message>
        <source>HTML catalogue by artist with totals</source>
        <translation>HTML-Katalog nach Interpret, mit Summen</translation>
    </message>
</context>
<context>
    <name>MainCommands</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Menus</source>
        <translation>Menüs</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Up Folder</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>&amp;Zuletzt besuchte Ordner</translation>
    </message>
    <message>
        <source>Recent Folders</source>
        <translation>Zuletzt besuchte Ordner</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Save ID3 Tag</source>
        <translation>ID3-Tag speichern</translation>
    </message>
    <message>
        <source>Remove ID3 Tag</source>
        <translation>ID3-Tag entfernen</translation>
    </message>
    <message>
        <source>Undo Edit ID3 Tag</source>
        <translation>Bearbeitung des ID3-Tags rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Export List...</source>
        <translation>Liste e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Export List</source>
        <translation>Liste exportieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Icon View</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Small Icon View</source>
        <translation>Kleine Symbole</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Report View</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>&amp;Tag Columns</source>
        <translation>&amp;Tag-Spalten</translation>
    </message>
    <message>
        <source>Tag Columns</source>
        <translation>Tag-Spalten</translation>
    </message>
    <message>
        <source>File Mask</source>
        <translation>Dateimaske</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>Auswahl umkehren</translation>
    </message>
    <message>
        <source>Tag Selected Files</source>
        <translation>Tags der ausgewählten Dateien bearbeiten</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Main Menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>Tag Code &amp;Page</source>
        <translation>&amp;Codepage der Tags</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>&amp;Andere...</translation>
    </message>
    <message>
        <source>Other Code Page</source>
        <translation>Andere Codepage</translation>
    </message>
    <message>
        <source>&amp;Detect...</source>
        <translation>E&amp;rkennen...</translation>
    </message>
    <message>
        <source>Detect Code Page</source>
        <translation>Codepage erkennen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig machen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig machen</translation>
    </message>
    <message>
        <source>Undo &amp;History...</source>
        <translation>Rückgängig-&amp;Verlauf...</translation>
    </message>
    <message>
        <source>Undo History</source>
        <translation>Rückgängig-Verlauf</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Handbook</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>Handbook</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Über &amp;Qt</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
    <message>
        <source>&amp;Up Folder</source>
        <translation>&amp;Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>E&amp;igenschaften</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;Save Tag</source>
        <translation>Tag &amp;speichern</translation>
    </message>
    <message>
        <source>Re&amp;move Tag</source>
        <translation>Tag &amp;entfernen</translation>
    </message>
    <message>
        <source>Undo Edit &amp;Tag</source>
        <translation>&amp;Tag-Bearbeitung rückgängig machen</translation>
    </message>
    <message>
        <source>Go to &amp;Location...</source>
        <translation>Zu Ort &amp;wechseln...</translation>
    </message>
    <message>
        <source>Go to Location</source>
        <translation>Zu Ort wechseln</translation>
    </message>
    <message>
        <source>Type or paste the path of a folder or file to go to</source>
        <translation>Den Pfad eines Ordners oder einer Datei eingeben oder einfügen, um dorthin zu wechseln</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Icon View</source>
        <translation>&amp;Symbole</translation>
    </message>
    <message>
        <source>S&amp;mall Icon View</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>&amp;List View</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Report View</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>File Mas&amp;k</source>
        <translation>Datei&amp;maske</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>Auswahl &amp;umkehren</translation>
    </message>
    <message>
        <source>&amp;Filter...</source>
        <translation>&amp;Filtern...</translation>
    </message>
    <message>
        <source>Filter the List</source>
        <translation>Liste filtern</translation>
    </message>
    <message>
        <source>Show only the files whose names or tags hold a text</source>
        <translation>Nur die Dateien zeigen, deren Namen oder Tags einen Text enthalten</translation>
    </message>
    <message>
        <source>Ta&amp;g Selected Files...</source>
        <translation>&amp;Tags der ausgewählten Dateien bearbeiten...</translation>
    </message>
    <message>
        <source>Copy ID3v2 → ID3v&amp;1</source>
        <translation>ID3v2 → ID3v&amp;1 kopieren</translation>
    </message>
    <message>
        <source>Copy ID3v2 Tag to ID3v1</source>
        <translation>ID3v2-Tag nach ID3v1 kopieren</translation>
    </message>
    <message>
        <source>Fills the ID3v1 rows from the file&apos;s ID3v2 tag; Save Tag writes them</source>
        <translation>Füllt die ID3v1-Zeilen aus dem ID3v2-Tag der Datei; „Tag speichern“ schreibt sie</translation>
    </message>
    <message>
        <source>Copy ID3v1 → ID3v&amp;2...</source>
        <translation>ID3v1 → ID3v&amp;2 kopieren...</translation>
    </message>
    <message>
        <source>Copy ID3v1 Tag to ID3v2 Tag</source>
        <translation>ID3v1-Tag in den ID3v2-Tag kopieren</translation>
    </message>
    <message>
        <source>Copies the shown file&apos;s ID3v1 tag into its ID3v2 tag, the one players show</source>
        <translation>Kopiert den ID3v1-Tag der angezeigten Datei in ihren ID3v2-Tag, den die Player anzeigen</translation>
    </message>
</context>
<context>
    <name>Reasons</name>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>not an MPEG audio file (too short)</source>
        <translation>keine MPEG-Audiodatei (zu kurz)</translation>
    </message>
    <message>
        <source>not an MPEG audio file</source>
        <translation>keine MPEG-Audiodatei</translation>
    </message>
    <message>
        <source>the file ends inside its first frames</source>
        <translation>die Datei endet innerhalb ihrer ersten Frames</translation>
    </message>
    <message>
        <source>VBR header without a frame count</source>
        <translation>VBR-Header ohne Anzahl der Frames</translation>
    </message>
    <message>
        <source>cannot read: %1</source>
        <translation>Lesen nicht möglich: %1</translation>
    </message>
    <message>
        <source>the file ends early</source>
        <translation>die Datei endet vorzeitig</translation>
    </message>
    <message>
        <source>cannot write the tag: %1, and undoing the write failed too (%2): the file may hold a mixed block</source>
        <translation>der Tag kann nicht geschrieben werden: %1, und auch das Rückgängigmachen ist fehlgeschlagen (%2): die Datei kann einen gemischten Block enthalten</translation>
    </message>
    <message>
        <source>cannot write the tag: %1</source>
        <translation>der Tag kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>written but not confirmed on disk: %1</source>
        <translation>geschrieben, aber nicht als gespeichert bestätigt: %1</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>another file has taken its place since it was read, so nothing was changed</source>
        <translation>seit dem Lesen ist eine andere Datei an ihre Stelle getreten, daher wurde nichts geändert</translation>
    </message>
    <message>
        <source>the analysis was interrupted</source>
        <translation>die Analyse wurde unterbrochen</translation>
    </message>
    <message>
        <source>unknown outcome</source>
        <translation>unbekanntes Ergebnis</translation>
    </message>
    <message>
        <source>cannot read the end of %1: %2</source>
        <translation>das Ende von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot write the tag block of %1, nor undo the write (%2): the file may hold a mixed block: %3</source>
        <translation>der Tag-Block von %1 kann nicht geschrieben und das Schreiben nicht rückgängig gemacht werden (%2): die Datei kann einen gemischten Block enthalten: %3</translation>
    </message>
    <message>
        <source>cannot write the tag block of %1: %2</source>
        <translation>der Tag-Block von %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot remove the tag block of %1: %2</source>
        <translation>der Tag-Block von %1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>the tag of %1 was written but not confirmed on disk: %2</source>
        <translation>der Tag von %1 wurde geschrieben, aber nicht als gespeichert bestätigt: %2</translation>
    </message>
    <message>
        <source>the tag of %1 was written but not confirmed on disk</source>
        <translation>der Tag von %1 wurde geschrieben, aber nicht als gespeichert bestätigt</translation>
    </message>
    <message>
        <source>The file is no longer there: it was deleted, moved to another folder or replaced.</source>
        <translation>Die Datei ist nicht mehr vorhanden: Sie wurde gelöscht, in einen anderen Ordner verschoben oder ersetzt.</translation>
    </message>
    <message>
        <source>another file is being read or written</source>
        <translation>eine andere Datei wird gerade gelesen oder geschrieben</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8 (byte %1)</source>
        <translation>der Text ist kein gültiges UTF-8 (Byte %1)</translation>
    </message>
    <message>
        <source>the code page %1 cannot hold the character &apos;%2&apos; (%3)</source>
        <translation>die Codepage %1 enthält das Zeichen „%2“ nicht (%3)</translation>
    </message>
    <message>
        <source>unknown code page &apos;%1&apos;</source>
        <translation>unbekannte Codepage „%1“</translation>
    </message>
    <message>
        <source>the code page &apos;%1&apos; does not store ASCII letters as single bytes</source>
        <translation>die Codepage „%1“ speichert ASCII-Buchstaben nicht als einzelne Bytes</translation>
    </message>
    <message>
        <source>%1 is not a track number from 0 to 255</source>
        <translation>%1 ist keine Titelnummer von 0 bis 255</translation>
    </message>
    <message>
        <source>%1 cannot be stored as a track: a track byte of 32 is a blank, which ID3v1.1 readers take for comment text, so the tag would read back without a track</source>
        <translation>%1 kann nicht als Titelnummer gespeichert werden: Ein Titelnummer-Byte mit dem Wert 32 ist ein Leerzeichen, das ID3v1.1-Leser als Kommentartext lesen; der Tag hätte beim Lesen keine Titelnummer</translation>
    </message>
    <message>
        <source>%1 is neither a genre name nor a code from 0 to 255</source>
        <translation>%1 ist weder ein Genrename noch ein Code von 0 bis 255</translation>
    </message>
    <message>
        <source>not a batch journal</source>
        <translation>kein Journal einer Stapelverarbeitung</translation>
    </message>
    <message>
        <source>the journal has no header</source>
        <translation>das Journal hat keinen Kopf</translation>
    </message>
    <message>
        <source>the journal&apos;s header is damaged</source>
        <translation>der Kopf des Journals ist beschädigt</translation>
    </message>
    <message>
        <source>the journal is of a kind of batch this version does not know</source>
        <translation>das Journal gehört zu einer Art Stapelverarbeitung, die diese Version nicht kennt</translation>
    </message>
    <message>
        <source>the journal lists %1 files but holds %2</source>
        <translation>das Journal nennt %1 Dateien, enthält aber %2</translation>
    </message>
    <message>
        <source>%1: not trusted as the journal&apos;s folder: %2</source>
        <translation>%1: als Ordner des Journals nicht vertrauenswürdig: %2</translation>
    </message>
    <message>
        <source>%1: not trusted as the journal: %2</source>
        <translation>%1: als Journal nicht vertrauenswürdig: %2</translation>
    </message>
    <message>
        <source>it belongs to %1, not to %2</source>
        <translation>Eigentümer ist %1, nicht %2</translation>
    </message>
    <message>
        <source>its group may write to it (mode %1)</source>
        <translation>seine Gruppe darf hineinschreiben (Modus %1)</translation>
    </message>
    <message>
        <source>others may write to it (mode %1)</source>
        <translation>andere dürfen hineinschreiben (Modus %1)</translation>
    </message>
    <message>
        <source>its group and others may write to it (mode %1)</source>
        <translation>seine Gruppe und andere dürfen hineinschreiben (Modus %1)</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>cannot make the journal&apos;s folder %1: %2</source>
        <translation>der Ordner des Journals %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot open the journal&apos;s folder %1: %2</source>
        <translation>der Ordner des Journals %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot look at the journal&apos;s folder %1: %2</source>
        <translation>der Ordner des Journals %1 kann nicht untersucht werden: %2</translation>
    </message>
    <message>
        <source>cannot open the journal %1: %2</source>
        <translation>das Journal %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot look at the journal %1: %2</source>
        <translation>das Journal %1 kann nicht untersucht werden: %2</translation>
    </message>
    <message>
        <source>cannot read the journal %1: %2</source>
        <translation>das Journal %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot write the journal %1: %2</source>
        <translation>das Journal %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot move aside the unreadable journal %1: %2</source>
        <translation>das unlesbare Journal %1 kann nicht beiseitegelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot put the journal in place %1: %2</source>
        <translation>das Journal kann nicht an seinen Platz %1 gebracht werden: %2</translation>
    </message>
    <message>
        <source>cannot open the lock %1: %2</source>
        <translation>die Sperre %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot lock %1: %2</source>
        <translation>%1 kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>another batch is being written now (%1 is locked)</source>
        <translation>gerade wird eine andere Stapelverarbeitung geschrieben (%1 ist gesperrt)</translation>
    </message>
    <message>
        <source>another batch is being written now</source>
        <translation>gerade wird eine andere Stapelverarbeitung geschrieben</translation>
    </message>
    <message>
        <source>no folder for the journal: neither XDG_STATE_HOME nor HOME is set</source>
        <translation>kein Ordner für das Journal: weder XDG_STATE_HOME noch HOME ist gesetzt</translation>
    </message>
    <message>
        <source>cannot tell the folder of %1 (has the working folder gone?)</source>
        <translation>der Ordner von %1 lässt sich nicht bestimmen (ist der Arbeitsordner verschwunden?)</translation>
    </message>
    <message>
        <source>the last batch was cut short; undo or complete it first</source>
        <translation>die letzte Stapelverarbeitung wurde abgebrochen; machen Sie sie zuerst rückgängig oder schließen Sie sie ab</translation>
    </message>
    <message>
        <source>no batch has been recorded</source>
        <translation>es wurde keine Stapelverarbeitung aufgezeichnet</translation>
    </message>
    <message>
        <source>changed since it was read: its tag is not the one read</source>
        <translation>seit dem Lesen geändert: ihr Tag ist nicht der gelesene</translation>
    </message>
    <message>
        <source>changed since it was read: %1</source>
        <translation>seit dem Lesen geändert: %1</translation>
    </message>
    <message>
        <source>it is another file now</source>
        <translation>es ist jetzt eine andere Datei</translation>
    </message>
    <message>
        <source>its size changed from %1 to %2 bytes</source>
        <translation>ihre Größe hat sich von %1 auf %2 Byte geändert</translation>
    </message>
    <message>
        <source>it was modified since</source>
        <translation>sie wurde seitdem geändert</translation>
    </message>
    <message>
        <source>its modification time could not be set: %1</source>
        <translation>ihre Änderungszeit konnte nicht gesetzt werden: %1</translation>
    </message>
    <message>
        <source>the same file as %1, which this batch gives other values</source>
        <translation>dieselbe Datei wie %1, der diese Stapelverarbeitung andere Werte gibt</translation>
    </message>
    <message>
        <source>the batch stays open to be undone or completed</source>
        <translation>die Stapelverarbeitung bleibt offen, um rückgängig gemacht oder abgeschlossen zu werden</translation>
    </message>
    <message>
        <source>it has no ID3v2 tag</source>
        <translation>sie hat keinen ID3v2-Tag</translation>
    </message>
    <message>
        <source>its path does not fit the pattern</source>
        <translation>ihr Pfad passt nicht zum Muster</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a genre of the ID3v1 list; the genre stays as it is</source>
        <translation>„%1“ ist kein Genre der ID3v1-Liste; das Genre bleibt, wie es ist</translation>
    </message>
    <message>
        <source>keeps %1 of %2 characters</source>
        <translation>behält %1 von %2 Zeichen</translation>
    </message>
    <message>
        <source>it cannot be opened: %1</source>
        <translation>sie kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>it cannot be examined: %1</source>
        <translation>sie kann nicht untersucht werden: %1</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>sie kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>its compressed ID3v2 frames inflate to more than %1</source>
        <translation>ihre komprimierten ID3v2-Frames entpacken sich auf mehr als %1</translation>
    </message>
    <message>
        <source>its compressed ID3v2 frames take too long to inflate</source>
        <translation>das Entpacken ihrer komprimierten ID3v2-Frames dauert zu lange</translation>
    </message>
    <message>
        <source>its ID3v2 frames hold more than %1 of text</source>
        <translation>ihre ID3v2-Frames enthalten mehr als %1 Text</translation>
    </message>
    <message>
        <source>its ID3v2 chapters nest deeper than %1</source>
        <translation>ihre ID3v2-Kapitel sind tiefer als %1 verschachtelt</translation>
    </message>
    <message>
        <source>it has an ID3v2.%1 tag; versions 2.2 to 2.4 are read</source>
        <translation>sie hat einen ID3v2.%1-Tag; gelesen werden die Versionen 2.2 bis 2.4</translation>
    </message>
    <message>
        <source>its ID3v2 tag takes %1, more than the %2 read of a tag</source>
        <translation>ihr ID3v2-Tag belegt %1, mehr als die %2, die von einem Tag gelesen werden</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>ICU cannot build the rules for ASCII text: %1</source>
        <translation>ICU kann die Regeln für ASCII-Text nicht erstellen: %1</translation>
    </message>
    <message>
        <source>changed since the batch: it is %1 long, neither the %2 it had nor the %3 the batch left</source>
        <translation>seit der Stapelverarbeitung geändert: sie ist %1 lang, weder die %2, die sie hatte, noch die %3, die die Stapelverarbeitung hinterließ</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>changed since the batch: its tag is neither the old one nor the one the batch wrote</source>
        <translation>seit der Stapelverarbeitung geändert: ihr Tag ist weder der alte noch der von der Stapelverarbeitung geschriebene</translation>
    </message>
    <message>
        <source>changed since the batch: it was modified after the batch wrote it</source>
        <translation>seit der Stapelverarbeitung geändert: sie wurde geändert, nachdem die Stapelverarbeitung sie geschrieben hatte</translation>
    </message>
    <message>
        <source>refused: the journal names it in two folders (%1 and %2), and a rename stays in its folder</source>
        <translation>abgelehnt: das Journal nennt sie in zwei Ordnern (%1 und %2), aber eine Umbenennung bleibt in ihrem Ordner</translation>
    </message>
    <message>
        <source>its tag was not put back, for it does not read as MPEG audio now: %1</source>
        <translation>ihr Tag wurde nicht wiederhergestellt, denn sie liest sich jetzt nicht als MPEG-Audio: %1</translation>
    </message>
    <message>
        <source>its tag could not be put back: %1</source>
        <translation>ihr Tag konnte nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>its tag was not written, for it does not read as MPEG audio now: %1</source>
        <translation>ihr Tag wurde nicht geschrieben, denn sie liest sich jetzt nicht als MPEG-Audio: %1</translation>
    </message>
    <message>
        <source>its tag could not be written: %1</source>
        <translation>ihr Tag konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is taken</source>
        <translation>„%1“ ist vergeben</translation>
    </message>
    <message>
        <source>another file has its name now</source>
        <translation>eine andere Datei trägt jetzt ihren Namen</translation>
    </message>
    <message>
        <source>not found under its name</source>
        <translation>unter ihrem Namen nicht gefunden</translation>
    </message>
    <message>
        <source>not found under its old or its new name</source>
        <translation>weder unter ihrem alten noch unter ihrem neuen Namen gefunden</translation>
    </message>
    <message>
        <source>the last batch was undone already</source>
        <translation>die letzte Stapelverarbeitung wurde bereits rückgängig gemacht</translation>
    </message>
    <message>
        <source>the last batch was undone in part; undo the rest instead</source>
        <translation>die letzte Stapelverarbeitung wurde teilweise rückgängig gemacht; machen Sie stattdessen den Rest rückgängig</translation>
    </message>
    <message>
        <source>the last batch was undone</source>
        <translation>die letzte Stapelverarbeitung wurde rückgängig gemacht</translation>
    </message>
    <message>
        <source>the last batch is complete</source>
        <translation>die letzte Stapelverarbeitung ist abgeschlossen</translation>
    </message>
    <message>
        <source>its old name could not be given back: %1</source>
        <translation>ihr alter Name konnte nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>its new name could not be given: %1</source>
        <translation>ihr neuer Name konnte nicht vergeben werden: %1</translation>
    </message>
    <message>
        <source>the restored tags may not be on disk: %1</source>
        <translation>die wiederhergestellten Tags sind womöglich nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>the written tags may not be on disk: %1</source>
        <translation>die geschriebenen Tags sind womöglich nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>&apos;%%1%&apos; is not a placeholder; the placeholders are %2%*% (any text) and %% (a percent sign)</source>
        <translation>„%%1%“ ist kein Platzhalter; die Platzhalter sind %2%*% (beliebiger Text) und %% (ein Prozentzeichen)</translation>
    </message>
    <message>
        <source>the &apos;%&apos; at %1 has no closing &apos;%&apos;</source>
        <translation>zum „%“ an Stelle %1 fehlt das schließende „%“</translation>
    </message>
    <message>
        <source>%1 stands twice in the pattern</source>
        <translation>%1 steht zweimal im Muster</translation>
    </message>
    <message>
        <source>%1 and %2 stand next to each other; put text between them to show where the first one ends</source>
        <translation>%1 und %2 stehen direkt nebeneinander; setzen Sie Text dazwischen, damit klar ist, wo der erste endet</translation>
    </message>
    <message>
        <source>the pattern has no placeholder for a field</source>
        <translation>das Muster hat keinen Platzhalter für ein Feld</translation>
    </message>
    <message>
        <source>the &apos;%1&apos; at %2 has no closing &apos;%3&apos;</source>
        <translation>zum „%1“ an Stelle %2 fehlt das schließende „%3“</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names no macro with a value for a file</source>
        <translation>„%1“ nennt kein Makro mit einem Wert für eine Datei</translation>
    </message>
    <message>
        <source>the template gives an empty name</source>
        <translation>die Vorlage ergibt einen leeren Namen</translation>
    </message>
    <message>
        <source>the extension alone is %1 bytes long</source>
        <translation>schon die Endung ist %1 Byte lang</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be a file name</source>
        <translation>„%1“ kann kein Dateiname sein</translation>
    </message>
    <message>
        <source>%1 is also the new name of %2</source>
        <translation>%1 ist auch der neue Name von %2</translation>
    </message>
    <message>
        <source>%1 is the old name of a file whose new name leads back here; rename one of them on its own first</source>
        <translation>%1 ist der alte Name einer Datei, deren neuer Name hierher zurückführt; benennen Sie zuerst eine von ihnen einzeln um</translation>
    </message>
    <message>
        <source>%1 exists and is not renamed</source>
        <translation>%1 existiert und wird nicht umbenannt</translation>
    </message>
    <message>
        <source>%1 exists</source>
        <translation>%1 existiert</translation>
    </message>
    <message>
        <source>the new name &apos;%1&apos; is taken now</source>
        <translation>der neue Name „%1“ ist inzwischen vergeben</translation>
    </message>
    <message>
        <source>cannot sync the folder %1: %2</source>
        <translation>der Ordner %1 kann nicht synchronisiert werden: %2</translation>
    </message>
    <message>
        <source>its path holds a line break, which a playlist line cannot hold</source>
        <translation>ihr Pfad enthält einen Zeilenumbruch, den eine Zeile der Wiedergabeliste nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>section [%1] given twice</source>
        <translation>Abschnitt [%1] doppelt angegeben</translation>
    </message>
    <message>
        <source>unknown section %1</source>
        <translation>unbekannter Abschnitt %1</translation>
    </message>
    <message>
        <source>expected &apos;key = value&apos; or a [section]</source>
        <translation>„Schlüssel = Wert“ oder ein [Abschnitt] erwartet</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; given twice</source>
        <translation>Option „%1“ doppelt angegeben</translation>
    </message>
    <message>
        <source>unknown escape &apos;%1&apos;; use %2</source>
        <translation>unbekannte Maskierung „%1“; möglich sind %2</translation>
    </message>
    <message>
        <source>no template file chosen</source>
        <translation>keine Vorlagendatei gewählt</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it is not a folder of its own</source>
        <translation>es ist kein eigener Ordner</translation>
    </message>
    <message>
        <source>cannot keep the lock %1: %2</source>
        <translation>die Sperre %1 kann nicht gehalten werden: %2</translation>
    </message>
    <message>
        <source>cannot move the last batch&apos;s journal into %1: %2</source>
        <translation>das Journal der letzten Stapelverarbeitung kann nicht nach %1 verschoben werden: %2</translation>
    </message>
    <message>
        <source>cannot withdraw the journal %1: %2</source>
        <translation>das Journal %1 kann nicht zurückgezogen werden: %2</translation>
    </message>
    <message>
        <source>cannot sync %1: %2</source>
        <translation>%1 kann nicht synchronisiert werden: %2</translation>
    </message>
    <message>
        <source>no operation of the history is called %1</source>
        <translation>kein Vorgang des Verlaufs heißt %1</translation>
    </message>
    <message>
        <source>the history holds %1 operation</source>
        <translation>der Verlauf enthält %1 Vorgang</translation>
    </message>
    <message>
        <source>the history holds %1 operations</source>
        <translation>der Verlauf enthält %1 Vorgänge</translation>
    </message>
    <message>
        <source>the history has changed since it was listed</source>
        <translation>der Verlauf hat sich geändert, seit er aufgelistet wurde</translation>
    </message>
    <message>
        <source>the operation was undone already</source>
        <translation>der Vorgang wurde bereits rückgängig gemacht</translation>
    </message>
    <message>
        <source>the undo could not be recorded, so nothing was written: %1</source>
        <translation>das Rückgängigmachen konnte nicht aufgezeichnet werden, daher wurde nichts geschrieben: %1</translation>
    </message>
    <message>
        <source>the end of the file could not be read to keep for the undo</source>
        <translation>das Ende der Datei konnte nicht gelesen werden, um es für das Rückgängigmachen aufzubewahren</translation>
    </message>
    <message>
        <source>ICU cannot build the rules &apos;%1&apos;: %2</source>
        <translation>ICU kann die Regeln „%1“ nicht erstellen: %2</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>not MPEG audio: only %1</source>
        <translation>kein MPEG-Audio: nur %1</translation>
    </message>
    <message>
        <source>not MPEG audio: no frames in the first %1</source>
        <translation>kein MPEG-Audio: keine Frames in den ersten %1</translation>
    </message>
    <message>
        <source>not MPEG audio: no frames in its %1</source>
        <translation>kein MPEG-Audio: keine Frames in ihren %1</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>the ID3v1 tag holds a track number from 1 to 255, but not 32</source>
        <translation>der ID3v1-Tag fasst eine Titelnummer von 1 bis 255, aber nicht 32</translation>
    </message>
    <message>
        <source>the ID3v1 genre table has no genre of that name</source>
        <translation>die Genre-Tabelle von ID3v1 kennt kein Genre dieses Namens</translation>
    </message>
    <message>
        <source>cannot load the tag and text module: %1</source>
        <translation>das Modul für Tags und Texte kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>%1 (nor is there %2)</source>
        <translation>%1 (auch %2 gibt es nicht)</translation>
    </message>
    <message>
        <source>it is from another build of korvid</source>
        <translation>es stammt aus einem anderen Build von korvid</translation>
    </message>
    <message>
        <source>it has no KorvidTagTextFunctions</source>
        <translation>ihm fehlt KorvidTagTextFunctions</translation>
    </message>
    <message>
        <source>it has no ID3v1 tag to copy</source>
        <translation>sie hat keinen ID3v1-Tag, der kopiert werden könnte</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a year</source>
        <translation>%1: „%2“ ist keine Jahreszahl</translation>
    </message>
    <message>
        <source>%1: the genre code %2 has no name</source>
        <translation>%1: der Genre-Code %2 hat keinen Namen</translation>
    </message>
    <message>
        <source>its ID3v2 tag cannot be read: %1</source>
        <translation>ihr ID3v2-Tag kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>changed since it was read: its ID3v2 tag is not the one read</source>
        <translation>seit dem Lesen geändert: ihr ID3v2-Tag ist nicht mehr der gelesene</translation>
    </message>
    <message>
        <source>it has %1 names (hard links), and its new tag needs a new copy of the file, which the other names would not lead to</source>
        <translation>sie hat %1 Namen (harte Verknüpfungen), und ihr neuer Tag braucht eine neue Kopie der Datei, zu der die anderen Namen nicht führen würden</translation>
    </message>
    <message>
        <source>its ID3v2 tag cannot be written: %1, nor put back as it was (undo puts back the old tag)</source>
        <translation>ihr ID3v2-Tag kann nicht geschrieben werden: %1, und auch nicht wiederhergestellt (Rückgängig stellt den alten Tag wieder her)</translation>
    </message>
    <message>
        <source>its ID3v2 tag cannot be written: %1</source>
        <translation>ihr ID3v2-Tag kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>its new copy cannot take its name: %1</source>
        <translation>ihre neue Kopie kann ihren Namen nicht erhalten: %1</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>the batch stopped: %1</source>
        <translation>die Stapelverarbeitung wurde angehalten: %1</translation>
    </message>
    <message>
        <source>the folders of renamed files are not confirmed on disk: %1</source>
        <translation>die Ordner der umbenannten Dateien sind nicht als gespeichert bestätigt: %1</translation>
    </message>
    <message>
        <source>its ID3v2.2 tag cannot be written as ID3v2.2 again</source>
        <translation>ihr ID3v2.2-Tag kann nicht erneut als ID3v2.2 geschrieben werden</translation>
    </message>
    <message>
        <source>its ID3v2.%1 tag is not written</source>
        <translation>ihr ID3v2.%1-Tag wird nicht geschrieben</translation>
    </message>
    <message>
        <source>its ID3v2 tag&apos;s size is damaged</source>
        <translation>die Größenangabe ihres ID3v2-Tags ist beschädigt</translation>
    </message>
    <message>
        <source>its ID3v2 tag is unsynchronised as a whole, which is not rewritten</source>
        <translation>ihr ID3v2-Tag ist als Ganzes desynchronisiert, was nicht neu geschrieben wird</translation>
    </message>
    <message>
        <source>its ID3v2 tag has an extended header, which is not rewritten</source>
        <translation>ihr ID3v2-Tag hat einen erweiterten Kopf, was nicht neu geschrieben wird</translation>
    </message>
    <message>
        <source>the file ends inside its ID3v2 tag</source>
        <translation>die Datei endet innerhalb ihres ID3v2-Tags</translation>
    </message>
    <message>
        <source>its ID3v2 tag holds a compressed or encrypted comment frame, which cannot be told from the comment to replace</source>
        <translation>ihr ID3v2-Tag enthält einen komprimierten oder verschlüsselten Kommentar-Frame, der sich nicht von dem zu ersetzenden Kommentar unterscheiden lässt</translation>
    </message>
    <message>
        <source>its ID3v2 tag is not where it was</source>
        <translation>ihr ID3v2-Tag ist nicht mehr, wo er war</translation>
    </message>
    <message>
        <source>the frame %1 cannot be rendered</source>
        <translation>der Frame %1 kann nicht erzeugt werden</translation>
    </message>
    <message>
        <source>the frames it replaces hold more than 512 KB, more than the journal keeps to undo it</source>
        <translation>die Frames, die sie ersetzt, umfassen mehr als 512 KB, mehr als das Journal zum Rückgängigmachen aufbewahrt</translation>
    </message>
    <message>
        <source>its place cannot be found: %1</source>
        <translation>ihr Speicherort kann nicht ermittelt werden: %1</translation>
    </message>
    <message>
        <source>its folder cannot be opened: %1</source>
        <translation>ihr Ordner kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>its name leads nowhere now: %1</source>
        <translation>ihr Name führt jetzt ins Leere: %1</translation>
    </message>
    <message>
        <source>a file named %1 is in its folder, where a new copy of it would go</source>
        <translation>in ihrem Ordner liegt eine Datei namens %1, wo eine neue Kopie von ihr hin sollte</translation>
    </message>
    <message>
        <source>a new copy of it cannot be made in its folder: %1</source>
        <translation>in ihrem Ordner kann keine neue Kopie von ihr angelegt werden: %1</translation>
    </message>
    <message>
        <source>its new copy cannot be written: %1</source>
        <translation>ihre neue Kopie kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>its audio cannot be copied: %1</source>
        <translation>ihre Audiodaten können nicht kopiert werden: %1</translation>
    </message>
    <message>
        <source>its copied audio cannot be compared: %1</source>
        <translation>ihre kopierten Audiodaten können nicht verglichen werden: %1</translation>
    </message>
    <message>
        <source>its copied audio differs from the original</source>
        <translation>ihre kopierten Audiodaten weichen vom Original ab</translation>
    </message>
    <message>
        <source>it was changed while it was copied</source>
        <translation>sie wurde während des Kopierens geändert</translation>
    </message>
    <message>
        <source>its new copy cannot be examined: %1</source>
        <translation>ihre neue Kopie kann nicht untersucht werden: %1</translation>
    </message>
    <message>
        <source>its new copy cannot be examined</source>
        <translation>ihre neue Kopie kann nicht untersucht werden</translation>
    </message>
    <message>
        <source>a new copy of it cannot keep its owner and group: %1</source>
        <translation>eine neue Kopie von ihr kann Eigentümer und Gruppe nicht behalten: %1</translation>
    </message>
    <message>
        <source>its extended attributes cannot be read: %1</source>
        <translation>ihre erweiterten Attribute können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>a new copy of it cannot keep its extended attribute %1: %2</source>
        <translation>eine neue Kopie von ihr kann das erweiterte Attribut %1 nicht behalten: %2</translation>
    </message>
    <message>
        <source>a new copy of it cannot keep its mode: %1</source>
        <translation>eine neue Kopie von ihr kann die Zugriffsrechte nicht behalten: %1</translation>
    </message>
    <message>
        <source>changed since the batch</source>
        <translation>seit der Stapelverarbeitung geändert</translation>
    </message>
    <message>
        <source>changed since the batch: it is %1 long, not the %2 it had</source>
        <translation>seit der Stapelverarbeitung geändert: sie ist %1 lang, nicht %2 wie zuvor</translation>
    </message>
    <message>
        <source>changed since the batch: it is %1 long, not the %2 the batch left</source>
        <translation>seit der Stapelverarbeitung geändert: sie ist %1 lang, nicht die %2, die die Stapelverarbeitung hinterließ</translation>
    </message>
    <message>
        <source>changed since the batch: its ID3v2 tag is neither the old one nor the one the batch wrote</source>
        <translation>seit der Stapelverarbeitung geändert: ihr ID3v2-Tag ist weder der alte noch der von der Stapelverarbeitung geschriebene</translation>
    </message>
    <message>
        <source>changed since the batch: its ID3v2 tag is not the one the batch wrote</source>
        <translation>seit der Stapelverarbeitung geändert: ihr ID3v2-Tag ist nicht der von der Stapelverarbeitung geschriebene</translation>
    </message>
    <message>
        <source>the journal does not give back its old ID3v2 tag</source>
        <translation>aus dem Journal lässt sich ihr alter ID3v2-Tag nicht wiederherstellen</translation>
    </message>
    <message>
        <source>its old ID3v2 tag cannot be put back: %1</source>
        <translation>ihr alter ID3v2-Tag kann nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>its old file cannot be rebuilt: %1</source>
        <translation>die alte Datei kann nicht neu aufgebaut werden: %1</translation>
    </message>
    <message>
        <source>its old file cannot be put back: %1</source>
        <translation>die alte Datei kann nicht wieder an ihre Stelle gesetzt werden: %1</translation>
    </message>
    <message>
        <source>put back, but its folder is not confirmed on disk: %1</source>
        <translation>wiederhergestellt, aber ihr Ordner ist nicht als gespeichert bestätigt: %1</translation>
    </message>
    <message>
        <source>its new copy is not confirmed on disk: %1</source>
        <translation>ihre neue Kopie ist nicht als gespeichert bestätigt: %1</translation>
    </message>
    <message>
        <source>written, but its folder is not confirmed on disk: %1</source>
        <translation>geschrieben, aber ihr Ordner ist nicht als gespeichert bestätigt: %1</translation>
    </message>
</context>
<context>
    <name>TBarCustomizeDialog</name>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Werkzeugleisten</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Kategorien:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
</context>
<context>
    <name>TBarManager</name>
    <message>
        <source>Add or Remove Buttons</source>
        <translation>Knöpfe hinzufügen oder entfernen</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Anpassen...</translation>
    </message>
</context>
<context>
    <name>TBatchDialog</name>
    <message>
        <source>Tag Selected Files</source>
        <translation>Tags der ausgewählten Dateien bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tags</source>
        <translation>&amp;Tags</translation>
    </message>
    <message>
        <source>&amp;Rename from Tags</source>
        <translation>&amp;Umbenennen nach Tags</translation>
    </message>
    <message>
        <source>Tags of the selected files</source>
        <translation>Tags der ausgewählten Dateien</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>to</source>
        <translation>setzen auf</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Selected rows only</source>
        <translation>Nur ausgewählte Zeilen</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Setzen</translation>
    </message>
    <message>
        <source>File name pattern</source>
        <translation>Muster der Dateinamen</translation>
    </message>
    <message>
        <source>%TR% - %A% - %T%   (empty: &quot;Artist - Title&quot;)</source>
        <translation>%TR% - %A% - %T%   (leer: „Interpret - Titel“)</translation>
    </message>
    <message>
        <source>Fill from &amp;Names</source>
        <translation>Aus Datei&amp;namen füllen</translation>
    </message>
    <message>
        <source>Fill from ID3v&amp;2</source>
        <translation>Aus ID3v&amp;2 füllen</translation>
    </message>
    <message>
        <source>&amp;Case</source>
        <translation>&amp;Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>To &amp;ASCII</source>
        <translation>In &amp;ASCII umwandeln</translation>
    </message>
    <message>
        <source>Tags in %1. Marked cells are cut or not written; their tooltips say why.</source>
        <translation>Tags in %1. Markierte Zellen werden gekürzt oder nicht geschrieben; ihre Kurzinfos sagen, warum.</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Rename template</source>
        <translation>Vorlage für die Umbenennung</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>Names come from the tags as the files hold them; write the tags first. A name that is taken is never overwritten.</source>
        <translation>Die Namen kommen aus den Tags, wie sie in den Dateien stehen; schreiben Sie zuerst die Tags. Ein vergebener Name wird nie überschrieben.</translation>
    </message>
    <message>
        <source>New names</source>
        <translation>Neue Namen</translation>
    </message>
    <message>
        <source>Reading the tags</source>
        <translation>Tags werden gelesen</translation>
    </message>
    <message numerus="yes">
        <source>Write %n tag(s)</source>
        <translation>
            <numerusform>%n Tag schreiben</numerusform>
            <numerusform>%n Tags schreiben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rename %n file(s)</source>
        <translation>
            <numerusform>%n Datei umbenennen</numerusform>
            <numerusform>%n Dateien umbenennen</numerusform>
        </translation>
    </message>
    <message>
        <source>The pattern &quot;%1&quot; cannot be used: %2.</source>
        <translation>Das Muster „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>Reading the ID3v2 tags</source>
        <translation>ID3v2-Tags werden gelesen</translation>
    </message>
    <message>
        <source>The texts cannot be turned into ASCII: %1</source>
        <translation>Die Texte können nicht in ASCII umgewandelt werden: %1</translation>
    </message>
    <message>
        <source>Writing the tags</source>
        <translation>Tags werden geschrieben</translation>
    </message>
    <message>
        <source>No tag was written: %1.</source>
        <translation>Es wurde kein Tag geschrieben: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n tag(s) written.</source>
        <translation>
            <numerusform>Abgebrochen: %n Tag geschrieben.</numerusform>
            <numerusform>Abgebrochen: %n Tags geschrieben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) written.</source>
        <translation>
            <numerusform>%n Tag geschrieben.</numerusform>
            <numerusform>%n Tags geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; cannot be used: %2.</source>
        <translation>Die Vorlage „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>Making the new names</source>
        <translation>Neue Namen werden gebildet</translation>
    </message>
    <message>
        <source>Renaming the files</source>
        <translation>Dateien werden umbenannt</translation>
    </message>
    <message>
        <source>No file was renamed: %1.</source>
        <translation>Es wurde keine Datei umbenannt: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n file(s) renamed.</source>
        <translation>
            <numerusform>Abgebrochen: %n Datei umbenannt.</numerusform>
            <numerusform>Abgebrochen: %n Dateien umbenannt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) renamed.</source>
        <translation>
            <numerusform>%n Datei umbenannt.</numerusform>
            <numerusform>%n Dateien umbenannt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Trans&amp;literate what the code page cannot hold</source>
        <translation>&amp;Umschreiben, was die Codepage nicht enthält</translation>
    </message>
    <message>
        <source>In the selected cells, or in every cell when none is selected</source>
        <translation>In den ausgewählten Zellen oder in allen Zellen, wenn keine ausgewählt ist</translation>
    </message>
    <message>
        <source>The texts cannot be transliterated: %1</source>
        <translation>Die Texte können nicht umgeschrieben werden: %1</translation>
    </message>
    <message>
        <source>%1: %2 kept as it was: %3</source>
        <translation>%1: %2 unverändert behalten: %3</translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) in the grid are not written yet.</source>
        <translation>
            <numerusform>Ein Tag in der Tabelle ist noch nicht geschrieben.</numerusform>
            <numerusform>%n Tags in der Tabelle sind noch nicht geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Write them to the files before closing?</source>
        <translation>Sollen sie vor dem Schließen in die Dateien geschrieben werden?</translation>
    </message>
    <message>
        <source>C&amp;opy ID3v1 → ID3v2...</source>
        <translation>ID3v1 → ID3v2 &amp;kopieren...</translation>
    </message>
    <message>
        <source>Copies the ID3v1 tags of the selected files, as the files hold them, into their ID3v2 tags</source>
        <translation>Kopiert die ID3v1-Tags der ausgewählten Dateien, wie sie in den Dateien stehen, in deren ID3v2-Tags</translation>
    </message>
    <message>
        <source>Select the files whose ID3v1 tags are to be copied into their ID3v2 tags.</source>
        <translation>Wählen Sie die Dateien aus, deren ID3v1-Tags in ihre ID3v2-Tags kopiert werden sollen.</translation>
    </message>
    <message>
        <source>Write the ID3v1 tags first: %1 of the selected have changes not written yet.</source>
        <translation>Schreiben Sie zuerst die ID3v1-Tags: Ausgewählte Dateien haben noch nicht geschriebene Änderungen (%1).</translation>
    </message>
    <message>
        <source>The ID3v2 tags say what the ID3v1 tags say already.</source>
        <translation>In den ID3v2-Tags steht bereits, was in den ID3v1-Tags steht.</translation>
    </message>
    <message>
        <source>Copying the tags into ID3v2</source>
        <translation>Die Tags werden in ID3v2 kopiert</translation>
    </message>
    <message>
        <source>No tag was copied: %1.</source>
        <translation>Es wurde kein Tag kopiert: %1.</translation>
    </message>
    <message>
        <source>Cancelled: %1 copied.</source>
        <translation>Abgebrochen: kopiert: %1.</translation>
    </message>
    <message>
        <source>%1 copied.</source>
        <translation>Kopiert: %1.</translation>
    </message>
</context>
<context>
    <name>TBatchGridModel</name>
    <message>
        <source>Not written: %1</source>
        <translation>Nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>Not filled: %1</source>
        <translation>Nicht gefüllt: %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Not written, the file keeps its own: %1. The other fields of the row are written.</source>
        <translation>Nicht geschrieben, die Datei behält ihren eigenen Wert: %1. Die anderen Felder der Zeile werden geschrieben.</translation>
    </message>
    <message>
        <source>Kept as the file has them: %1</source>
        <translation>Wie in der Datei behalten: %1</translation>
    </message>
</context>
<context>
    <name>TBatchSummary</name>
    <message>
        <source>Not done:</source>
        <translation>Nicht erledigt:</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... und %n weitere</numerusform>
            <numerusform>... und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s)</source>
        <translation>
            <numerusform>%1 Datei</numerusform>
            <numerusform>%1 Dateien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCodePageDialog</name>
    <message>
        <source>Tag Code Page</source>
        <translation>Codepage der Tags</translation>
    </message>
    <message>
        <source>The texts as each code page reads them</source>
        <translation>Die Texte, wie jede Codepage sie liest</translation>
    </message>
    <message>
        <source>%1 (%2%)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>%1 verwenden</translation>
    </message>
</context>
<context>
    <name>TCodePages</name>
    <message>
        <source>Western European (&amp;ISO-8859-1, Latin-1)</source>
        <translation>Westeuropäisch (&amp;ISO-8859-1, Latin-1)</translation>
    </message>
    <message>
        <source>Western European with &amp;Euro (ISO-8859-15)</source>
        <translation>Westeuropäisch mit &amp;Euro (ISO-8859-15)</translation>
    </message>
    <message>
        <source>Western European (&amp;Windows-1252)</source>
        <translation>Westeuropäisch (&amp;Windows-1252)</translation>
    </message>
    <message>
        <source>Central European (Windows-125&amp;0)</source>
        <translation>Mitteleuropäisch (Windows-125&amp;0)</translation>
    </message>
    <message>
        <source>Central European (ISO-8859-&amp;2)</source>
        <translation>Mitteleuropäisch (ISO-8859-&amp;2)</translation>
    </message>
    <message>
        <source>Baltic (Windows-125&amp;7)</source>
        <translation>Baltisch (Windows-125&amp;7)</translation>
    </message>
    <message>
        <source>Cyrillic (Windows-125&amp;1)</source>
        <translation>Kyrillisch (Windows-125&amp;1)</translation>
    </message>
    <message>
        <source>Cyrillic, Russian (&amp;KOI8-R)</source>
        <translation>Kyrillisch, Russisch (&amp;KOI8-R)</translation>
    </message>
    <message>
        <source>Cyrillic, Ukrainian (KOI8-&amp;U)</source>
        <translation>Kyrillisch, Ukrainisch (KOI8-&amp;U)</translation>
    </message>
    <message>
        <source>Greek (Windows-125&amp;3)</source>
        <translation>Griechisch (Windows-125&amp;3)</translation>
    </message>
    <message>
        <source>Turkish (Windows-125&amp;4)</source>
        <translation>Türkisch (Windows-125&amp;4)</translation>
    </message>
</context>
<context>
    <name>TExportDialog</name>
    <message>
        <source>Export List</source>
        <translation>Liste exportieren</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>&amp;Selected files</source>
        <translation>&amp;Ausgewählte Dateien</translation>
    </message>
    <message>
        <source>Current &amp;folder</source>
        <translation>Aktueller &amp;Ordner</translation>
    </message>
    <message>
        <source>Current folder and s&amp;ubfolders</source>
        <translation>Aktueller Ordner und &amp;Unterordner</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Template file</source>
        <translation>Vorlagendatei</translation>
    </message>
    <message>
        <source>&amp;Template:</source>
        <translation>&amp;Vorlage:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durchsuc&amp;hen...</translation>
    </message>
    <message>
        <source>Browse for a template file</source>
        <translation>Nach einer Vorlagendatei suchen</translation>
    </message>
    <message>
        <source>Template &amp;file:</source>
        <translation>Vorlagen&amp;datei:</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Zieldatei</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>Durchsu&amp;chen...</translation>
    </message>
    <message>
        <source>Browse for the output file</source>
        <translation>Nach der Zieldatei suchen</translation>
    </message>
    <message>
        <source>&amp;Output file:</source>
        <translation>&amp;Zieldatei:</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Preview (the first %n file(s)):</source>
        <translation>
            <numerusform>Vor&amp;schau (die erste Datei):</numerusform>
            <numerusform>Vor&amp;schau (die ersten %n Dateien):</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>Template File</source>
        <translation>Vorlagendatei</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Zieldatei</translation>
    </message>
    <message>
        <source>The output file is one of the files to list.</source>
        <translation>Die Zieldatei ist eine der aufzulistenden Dateien.</translation>
    </message>
</context>
<context>
    <name>TExportRun</name>
    <message>
        <source>Looking for files...</source>
        <translation>Dateien werden gesucht...</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s) analysed
%2</source>
        <translation>
            <numerusform>%1 von %n Datei analysiert
%2</numerusform>
            <numerusform>%1 von %n Dateien analysiert
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... und %n weitere</numerusform>
            <numerusform>... und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>These files could not be read:
%1</source>
        <translation>Diese Dateien konnten nicht gelesen werden:
%1</translation>
    </message>
    <message>
        <source>These files were left out:
%1</source>
        <translation>Diese Dateien wurden ausgelassen:
%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.
Replace it?</source>
        <translation>„%1“ existiert bereits.
Ersetzen?</translation>
    </message>
    <message>
        <source>Export List</source>
        <translation>Liste exportieren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is one of the files to list; it was not overwritten.</source>
        <translation>„%1“ ist eine der aufzulistenden Dateien; sie wurde nicht überschrieben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) listed in &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n Datei in „%1“ aufgelistet.</numerusform>
            <numerusform>%n Dateien in „%1“ aufgelistet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFileProperties</name>
    <message>
        <source>Link to %1</source>
        <translation>Verknüpfung auf %1</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Several types</source>
        <translation>Mehrere Typen</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n Element</numerusform>
            <numerusform>%n Elemente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 byte(s)</source>
        <translation>
            <numerusform>%1 Byte</numerusform>
            <numerusform>%1 Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFileTransfer</name>
    <message>
        <source>The move was cancelled.</source>
        <translation>Das Verschieben wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The copy was cancelled.</source>
        <translation>Das Kopieren wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Moved:</source>
        <translation>Verschoben:</translation>
    </message>
    <message>
        <source>Copied:</source>
        <translation>Kopiert:</translation>
    </message>
    <message>
        <source>Partly moved (the rest is still where it was):</source>
        <translation>Teilweise verschoben (der Rest ist noch, wo er war):</translation>
    </message>
    <message>
        <source>Partly copied:</source>
        <translation>Teilweise kopiert:</translation>
    </message>
    <message>
        <source>Not moved:</source>
        <translation>Nicht verschoben:</translation>
    </message>
    <message>
        <source>Not copied:</source>
        <translation>Nicht kopiert:</translation>
    </message>
    <message>
        <source>a file named &quot;%1&quot; is in the way</source>
        <translation>eine Datei namens „%1“ ist im Weg</translation>
    </message>
    <message>
        <source>a folder named &quot;%1&quot; is in the way</source>
        <translation>ein Ordner namens „%1“ ist im Weg</translation>
    </message>
    <message>
        <source>the copy in &quot;%1&quot; has the wrong size; the original was kept</source>
        <translation>die Kopie in „%1“ hat die falsche Größe; das Original wurde behalten</translation>
    </message>
    <message>
        <source>its extended attributes cannot be read: %1</source>
        <translation>seine erweiterten Attribute können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>its extended attribute %1 cannot be copied: %2</source>
        <translation>sein erweitertes Attribut %1 kann nicht kopiert werden: %2</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>a folder cannot be put into itself</source>
        <translation>ein Ordner kann nicht in sich selbst gelegt werden</translation>
    </message>
</context>
<context>
    <name>TFolderModel</name>
    <message>
        <source>This name is not UTF-8; its bytes are: %1</source>
        <translation>Dieser Name ist kein UTF-8; seine Bytes sind: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>Bitrate</translation>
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
        <translation>%1: keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1: not an INI file</source>
        <translation>%1: keine INI-Datei</translation>
    </message>
    <message>
        <source>%1: the settings could not be laid out</source>
        <translation>%1: die Einstellungen konnten nicht aufbereitet werden</translation>
    </message>
    <message>
        <source>checking the file</source>
        <translation>beim Prüfen der Datei</translation>
    </message>
    <message>
        <source>creating a temporary file</source>
        <translation>beim Anlegen einer temporären Datei</translation>
    </message>
    <message>
        <source>setting permissions</source>
        <translation>beim Setzen der Zugriffsrechte</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>beim Schreiben</translation>
    </message>
    <message>
        <source>flushing</source>
        <translation>beim Speichern auf den Datenträger</translation>
    </message>
    <message>
        <source>closing</source>
        <translation>beim Schließen</translation>
    </message>
    <message>
        <source>replacing</source>
        <translation>beim Ersetzen</translation>
    </message>
</context>
<context>
    <name>TInspectorModel</name>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>TListFilter</name>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Without an ID3v1 Tag</source>
        <translation>Ohne ID3v1-Tag</translation>
    </message>
    <message>
        <source>Not MPEG Audio</source>
        <translation>Kein MPEG-Audio</translation>
    </message>
    <message>
        <source>ID3v1 and ID3v2 Disagree</source>
        <translation>ID3v1 und ID3v2 weichen ab</translation>
    </message>
</context>
<context>
    <name>TListFilterBar</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Show only the items whose names, or tags with the tag columns on, hold this text (Ctrl+F)</source>
        <translation>Nur die Elemente zeigen, deren Namen – oder bei eingeschalteten Tag-Spalten deren Tags – diesen Text enthalten (Strg+F)</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>Show only the files of one kind</source>
        <translation>Nur die Dateien einer Art zeigen</translation>
    </message>
</context>
<context>
    <name>TLocationField</name>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Folder or file to go to</source>
        <translation>Ordner oder Datei, zu der gewechselt werden soll</translation>
    </message>
    <message>
        <source>Type or paste a path and press Enter (Ctrl+L)</source>
        <translation>Einen Pfad eingeben oder einfügen und die Eingabetaste drücken (Strg+L)</translation>
    </message>
</context>
<context>
    <name>TMessageBoxDialogs</name>
    <message>
        <source>&quot;%1&quot; already exists.
Replace it with &quot;%2&quot;?</source>
        <translation>„%1“ existiert bereits.
Durch „%2“ ersetzen?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Übe&amp;rspringen</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
    <message>
        <source>&amp;Apply to all</source>
        <translation>Auf &amp;alle anwenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Complete</source>
        <translation>&amp;Abschließen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Später</translation>
    </message>
</context>
<context>
    <name>TOperationText</name>
    <message numerus="yes">
        <source>the tags of %1 file(s) in %2</source>
        <translation>
            <numerusform>die Tags von %1 Datei in %2</numerusform>
            <numerusform>die Tags von %1 Dateien in %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the renaming of %1 file(s) in %2</source>
        <translation>
            <numerusform>die Umbenennung von %1 Datei in %2</numerusform>
            <numerusform>die Umbenennung von %1 Dateien in %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the new tag of &apos;%1&apos;</source>
        <translation>der neue Tag von „%1“</translation>
    </message>
    <message>
        <source>the removal of the tag of &apos;%1&apos;</source>
        <translation>das Entfernen des Tags von „%1“</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>rückgängig gemacht</translation>
    </message>
    <message>
        <source>cut short</source>
        <translation>abgebrochen</translation>
    </message>
    <message numerus="yes">
        <source>undone in part: %1 file(s) still to be put back</source>
        <translation>
            <numerusform>teilweise rückgängig gemacht: %1 Datei noch wiederherzustellen</numerusform>
            <numerusform>teilweise rückgängig gemacht: %1 Dateien noch wiederherzustellen</numerusform>
        </translation>
    </message>
    <message>
        <source>being written by another program</source>
        <translation>wird von einem anderen Programm geschrieben</translation>
    </message>
    <message>
        <source>not used: %1</source>
        <translation>nicht verwendet: %1</translation>
    </message>
    <message numerus="yes">
        <source>the copy of the ID3v1 tags of %1 file(s) into ID3v2 in %2</source>
        <translation>
            <numerusform>das Kopieren der ID3v1-Tags von %1 Datei nach ID3v2 in %2</numerusform>
            <numerusform>das Kopieren der ID3v1-Tags von %1 Dateien nach ID3v2 in %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPermanentDelete</name>
    <message>
        <source>the deletion was cancelled before it came here</source>
        <translation>das Löschen wurde abgebrochen, bevor es hier ankam</translation>
    </message>
    <message>
        <source>another file system is mounted here; it was left alone</source>
        <translation>hier ist ein anderes Dateisystem eingehängt; es wurde nicht angetastet</translation>
    </message>
    <message>
        <source>the deletion was cancelled; the rest of this folder was left</source>
        <translation>das Löschen wurde abgebrochen; der Rest dieses Ordners blieb erhalten</translation>
    </message>
    <message>
        <source>it is your home folder or holds it</source>
        <translation>es ist Ihr persönlicher Ordner oder enthält ihn</translation>
    </message>
    <message>
        <source>it is a trash folder or holds one</source>
        <translation>es ist ein Papierkorb-Ordner oder enthält einen</translation>
    </message>
    <message numerus="yes">
        <source>
%1: %n entries in it were deleted; these were left (with the folders that hold them):</source>
        <translation>
            <numerusform>
%1: %n Eintrag darin wurde gelöscht; diese blieben erhalten (mit den Ordnern, die sie enthalten):</numerusform>
            <numerusform>
%1: %n Einträge darin wurden gelöscht; diese blieben erhalten (mit den Ordnern, die sie enthalten):</numerusform>
        </translation>
    </message>
    <message>
        <source>The permanent deletion was cancelled.</source>
        <translation>Das endgültige Löschen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Not everything could be deleted.</source>
        <translation>Es konnte nicht alles gelöscht werden.</translation>
    </message>
    <message>
        <source>

Deleted for good:
%1</source>
        <translation>

Endgültig gelöscht:
%1</translation>
    </message>
    <message>
        <source>

Not deleted, or only in part:</source>
        <translation>

Nicht oder nur teilweise gelöscht:</translation>
    </message>
    <message>
        <source>

Not touched:
%1</source>
        <translation>

Nicht angetastet:
%1</translation>
    </message>
    <message>
        <source>No trash can hold these items:</source>
        <translation>Kein Papierkorb kann diese Elemente aufnehmen:</translation>
    </message>
    <message>
        <source>

Delete them permanently? This cannot be undone.</source>
        <translation>

Endgültig löschen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>TProgressBox</name>
    <message numerus="yes">
        <source>%Ln item(s) so far</source>
        <translation>
            <numerusform>bisher %Ln Element</numerusform>
            <numerusform>bisher %Ln Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
</context>
<context>
    <name>TPropertiesDialog</name>
    <message>
        <source>Properties of %1</source>
        <translation>Eigenschaften von %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message numerus="yes">
        <source>, %n file(s)</source>
        <translation>
            <numerusform>, %n Datei</numerusform>
            <numerusform>, %n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n folder(s)</source>
        <translation>
            <numerusform>, %n Ordner</numerusform>
            <numerusform>, %n Ordner</numerusform>
        </translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Permissions:</source>
        <translation>Zugriffsrechte:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Eigentümer:</translation>
    </message>
</context>
<context>
    <name>TRenameCheck</name>
    <message>
        <source>A name cannot be empty.</source>
        <translation>Ein Name darf nicht leer sein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as a name.</source>
        <translation>„%1“ kann nicht als Name verwendet werden.</translation>
    </message>
    <message>
        <source>A name cannot contain &quot;/&quot;.</source>
        <translation>Ein Name darf kein „/“ enthalten.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists in this folder.</source>
        <translation>„%1“ existiert in diesem Ordner bereits.</translation>
    </message>
</context>
<context>
    <name>TRenamePreviewModel</name>
    <message>
        <source>&quot;/&quot; and control characters replaced by &quot;_&quot;</source>
        <translation>„/“ und Steuerzeichen durch „_“ ersetzt</translation>
    </message>
    <message>
        <source>cut to 255 bytes</source>
        <translation>auf 255 Byte gekürzt</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>clash: %1</source>
        <translation>Konflikt: %1</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Anmerkung</translation>
    </message>
    <message>
        <source>not read: cancelled</source>
        <translation>nicht gelesen: abgebrochen</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>made from the ID3v1 %1, cut to its bytes; the ID3v2 tag holds it whole (%2)</source>
        <translation>aus ID3v1 (%1) gebildet, auf dessen Bytes gekürzt; der ID3v2-Tag enthält den vollständigen Text (%2)</translation>
    </message>
</context>
<context>
    <name>TShellCombo</name>
    <message>
        <source>Home (%1)</source>
        <translation>Persönlicher Ordner (%1)</translation>
    </message>
    <message>
        <source>Places</source>
        <translation>Orte</translation>
    </message>
</context>
<context>
    <name>TShellContextMenu</name>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>Ei&amp;genschaften</translation>
    </message>
    <message>
        <source>Ta&amp;g Selected Files...</source>
        <translation>&amp;Tags der ausgewählten Dateien bearbeiten...</translation>
    </message>
</context>
<context>
    <name>TShellList</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Verknüpfung</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
    <message>
        <source>ends inside its first frames</source>
        <translation>endet innerhalb der ersten Frames</translation>
    </message>
    <message>
        <source>not MPEG audio</source>
        <translation>kein MPEG-Audio</translation>
    </message>
    <message>
        <source>no ID3v1 tag</source>
        <translation>kein ID3v1-Tag</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>The ID3v2 tag differs from the ID3v1 tag in: %1.</source>
        <translation>Der ID3v2-Tag weicht vom ID3v1-Tag ab in: %1.</translation>
    </message>
    <message>
        <source>The ID3v2 tag has none.</source>
        <translation>Der ID3v2-Tag hat hier keinen Wert.</translation>
    </message>
    <message>
        <source>The ID3v2 tag says “%1”.</source>
        <translation>Im ID3v2-Tag steht „%1“.</translation>
    </message>
</context>
<context>
    <name>TShellOperations</name>
    <message>
        <source>Moving files</source>
        <translation>Dateien werden verschoben</translation>
    </message>
    <message>
        <source>Copying files</source>
        <translation>Dateien werden kopiert</translation>
    </message>
    <message>
        <source>These items could not be moved:</source>
        <translation>Diese Elemente konnten nicht verschoben werden:</translation>
    </message>
    <message>
        <source>These items could not be copied:</source>
        <translation>Diese Elemente konnten nicht kopiert werden:</translation>
    </message>
    <message numerus="yes">
        <source>Move the %n selected item(s) to the trash?</source>
        <translation>
            <numerusform>Das ausgewählte Element in den Papierkorb verschieben?</numerusform>
            <numerusform>Die %n ausgewählten Elemente in den Papierkorb verschieben?</numerusform>
        </translation>
    </message>
    <message>
        <source>Moving to the trash</source>
        <translation>Wird in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>%1; it is never deleted for good: %2</source>
        <translation>%1; es wird nie endgültig gelöscht: %2</translation>
    </message>
    <message>
        <source>These items could not be deleted:</source>
        <translation>Diese Elemente konnten nicht gelöscht werden:</translation>
    </message>
    <message>
        <source>The move to the trash was cancelled; these items were left:
%1</source>
        <translation>Das Verschieben in den Papierkorb wurde abgebrochen; diese Elemente blieben erhalten:
%1</translation>
    </message>
    <message>
        <source>Deleting permanently</source>
        <translation>Wird endgültig gelöscht</translation>
    </message>
    <message>
        <source>Counting</source>
        <translation>Wird gezählt</translation>
    </message>
    <message>
        <source>the file system refused it.</source>
        <translation>das Dateisystem hat es abgelehnt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be renamed to &quot;%2&quot;: %3</source>
        <translation>„%1“ kann nicht in „%2“ umbenannt werden: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; renamed to &quot;%2&quot;</source>
        <translation>„%1“ in „%2“ umbenannt</translation>
    </message>
</context>
<context>
    <name>TShellTree</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
</context>
<context>
    <name>TStartArguments</name>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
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
        <translation>Aufruf: korvid [OPTION]... [ORDNER | DATEI...]
Bearbeitet die ID3-Tags der Version 1 von MPEG-Audiodateien.

Öffnet ORDNER oder den Ordner der ersten DATEI, mit den DATEIen dieses
Ordners ausgewählt und der ersten angezeigt; ohne beides den Ordner der
letzten Sitzung.

  -h, --help     diese Hilfe anzeigen und beenden
      --version  die Version anzeigen und beenden

Die Optionen von Qt (-platform, -style, ...) werden ebenfalls angenommen.
</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>it is neither a folder nor a file</source>
        <translation>es ist weder ein Ordner noch eine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in &quot;%2&quot;</source>
        <translation>„%1“ liegt nicht in „%2“</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n more not opened)</source>
        <translation>
            <numerusform>%1 (%n weitere nicht geöffnet)</numerusform>
            <numerusform>%1 (%n weitere nicht geöffnet)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TTagCopyDialog</name>
    <message>
        <source>Copy ID3v1 → ID3v2</source>
        <translation>ID3v1 → ID3v2 kopieren</translation>
    </message>
    <message>
        <source>Frames that change</source>
        <translation>Frames, die sich ändern</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>%1: not copied: %2</source>
        <translation>%1: nicht kopiert: %2</translation>
    </message>
    <message>
        <source>Files not copied and fields left out</source>
        <translation>Nicht kopierte Dateien und ausgelassene Felder</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
</context>
<context>
    <name>TTagCopyPreview</name>
    <message>
        <source>Copy the ID3v1 tag of 1 file into its ID3v2 tag?</source>
        <translation>Den ID3v1-Tag einer Datei in ihren ID3v2-Tag kopieren?</translation>
    </message>
    <message>
        <source>Copy the ID3v1 tags of %1 files into their ID3v2 tags?</source>
        <translation>Die ID3v1-Tags von %1 Dateien in ihre ID3v2-Tags kopieren?</translation>
    </message>
    <message>
        <source>%1 written in place</source>
        <translation>an Ort und Stelle geschrieben: %1</translation>
    </message>
    <message>
        <source>%1 written as a new copy renamed over the old one</source>
        <translation>als neue Kopie geschrieben, die die alte ersetzt: %1</translation>
    </message>
    <message>
        <source>%1 given a new ID3v2.3 tag</source>
        <translation>mit neuem ID3v2.3-Tag versehen: %1</translation>
    </message>
    <message>
        <source>%1 not copied</source>
        <translation>nicht kopiert: %1</translation>
    </message>
</context>
<context>
    <name>TTrash</name>
    <message>
        <source>the trash refused it</source>
        <translation>der Papierkorb hat es abgelehnt</translation>
    </message>
    <message>
        <source>the trash folder &quot;%1&quot; is not an absolute path</source>
        <translation>der Papierkorb-Ordner „%1“ ist kein absoluter Pfad</translation>
    </message>
</context>
<context>
    <name>TUndoHistoryDialog</name>
    <message>
        <source>Undo History</source>
        <translation>Rückgängig-Verlauf</translation>
    </message>
    <message>
        <source>The newest first. Undoing one undoes every newer one first, each file put back as it was.</source>
        <translation>Der neueste zuerst. Wer einen Vorgang rückgängig macht, macht zuvor jeden neueren rückgängig; jede Datei wird wiederhergestellt, wie sie war.</translation>
    </message>
    <message>
        <source>Undo history</source>
        <translation>Rückgängig-Verlauf</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>&amp;Undo Down to Here</source>
        <translation>Bis hierher &amp;rückgängig machen</translation>
    </message>
</context>
<context>
    <name>TfmAbout</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Based on</source>
        <translation>Basiert auf</translation>
    </message>
    <message>
        <source>Could not open %1: no program on this system accepted it.</source>
        <translation>%1 konnte nicht geöffnet werden: Kein Programm auf diesem System hat es angenommen.</translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Batches need a folder for their journal: set HOME or XDG_STATE_HOME.</source>
        <translation>Stapelverarbeitungen brauchen einen Ordner für ihr Journal: Setzen Sie HOME oder XDG_STATE_HOME.</translation>
    </message>
    <message>
        <source>Another program is writing a batch now. Try again once it has finished.</source>
        <translation>Ein anderes Programm schreibt gerade eine Stapelverarbeitung. Versuchen Sie es erneut, wenn es fertig ist.</translation>
    </message>
    <message>
        <source>Completing the last batch</source>
        <translation>Letzte Stapelverarbeitung wird abgeschlossen</translation>
    </message>
    <message>
        <source>The last batch was not completed: %1.</source>
        <translation>Die letzte Stapelverarbeitung wurde nicht abgeschlossen: %1.</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message numerus="yes">
        <source>Too long for the tag: it keeps the first %1 of these %n character(s).</source>
        <translation>
            <numerusform>Zu lang für den Tag: Er behält die ersten %1 von diesem einen Zeichen.</numerusform>
            <numerusform>Zu lang für den Tag: Er behält die ersten %1 von diesen %n Zeichen.</numerusform>
        </translation>
    </message>
    <message>
        <source> Objects: %1</source>
        <translation> Objekte: %1</translation>
    </message>
    <message>
        <source> Selected: %1</source>
        <translation> Ausgewählt: %1</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not listed under the file mask &quot;%2&quot;</source>
        <translation>„%1“ wird unter der Dateimaske „%2“ nicht aufgeführt</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The tag encoding &quot;%1&quot; in the settings file &quot;%2&quot; cannot be used: %3. ID3 tags are read and written in %4.</source>
        <translation>Die Tag-Kodierung „%1“ in der Einstellungsdatei „%2“ kann nicht verwendet werden: %3. ID3-Tags werden in %4 gelesen und geschrieben.</translation>
    </message>
    <message>
        <source>No Recent Folders</source>
        <translation>Keine zuletzt besuchten Ordner</translation>
    </message>
    <message>
        <source> Objects:</source>
        <translation> Objekte:</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Ausgewählt:</translation>
    </message>
    <message>
        <source>Do you want to write ID3 tag to &quot;%1&quot;?</source>
        <translation>Möchten Sie den ID3-Tag in „%1“ schreiben?</translation>
    </message>
    <message>
        <source>%1: %2.

The ID3 tag was not written to &quot;%3&quot;.</source>
        <translation>%1: %2.

Der ID3-Tag wurde nicht in „%3“ geschrieben.</translation>
    </message>
    <message>
        <source>Error writing ID3 tag to &quot;%1&quot;</source>
        <translation>Fehler beim Schreiben des ID3-Tags in „%1“</translation>
    </message>
    <message>
        <source>Do you want to remove ID3 tag from &quot;%1&quot;?</source>
        <translation>Möchten Sie den ID3-Tag aus „%1“ entfernen?</translation>
    </message>
    <message>
        <source>Error removing ID3 tag from &quot;%1&quot;</source>
        <translation>Fehler beim Entfernen des ID3-Tags aus „%1“</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig machen: %1</translation>
    </message>
    <message>
        <source>There is nothing to undo.</source>
        <translation>Es gibt nichts rückgängig zu machen.</translation>
    </message>
    <message>
        <source>Everything the undo history holds is undone already.</source>
        <translation>Alles im Rückgängig-Verlauf ist bereits rückgängig gemacht.</translation>
    </message>
    <message>
        <source>The journal of the newest operation cannot be read: %1.</source>
        <translation>Das Journal des neuesten Vorgangs kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The journal of the newest operation is not used: %1.</source>
        <translation>Das Journal des neuesten Vorgangs wird nicht verwendet: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Undo the rest of %1 (%2), putting back the %3 file(s) not put back yet?</source>
        <translation>
            <numerusform>Den Rest rückgängig machen (%1, %2) und die %3 noch nicht wiederhergestellte Datei wiederherstellen?</numerusform>
            <numerusform>Den Rest rückgängig machen (%1, %2) und die %3 noch nicht wiederhergestellten Dateien wiederherstellen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo %1 (%2), putting back every file as it was?</source>
        <translation>Rückgängig machen (%1, %2) und jede Datei wiederherstellen, wie sie war?</translation>
    </message>
    <message>
        <source>There is no undo history: set HOME or XDG_STATE_HOME for its journal.</source>
        <translation>Es gibt keinen Rückgängig-Verlauf: Setzen Sie HOME oder XDG_STATE_HOME für sein Journal.</translation>
    </message>
    <message>
        <source>A write was cut short: %1 (%2). The file may have its new tag or its old.

Undo puts it back as it was; Complete finishes the write.</source>
        <translation>Ein Schreibvorgang wurde abgebrochen: %1 (%2). Die Datei hat womöglich ihren neuen Tag oder noch den alten.

„Rückgängig machen“ stellt sie wieder her, wie sie war; „Abschließen“ führt das Schreiben zu Ende.</translation>
    </message>
    <message>
        <source>A batch was cut short: %1 (%2). Some files may have their new tag or name, others the old.

Undo puts every file back as it was; Complete finishes the batch.</source>
        <translation>Eine Stapelverarbeitung wurde abgebrochen: %1 (%2). Manche Dateien haben womöglich schon ihren neuen Tag oder Namen, andere noch den alten.

„Rückgängig machen“ stellt jede Datei wieder her, wie sie war; „Abschließen“ führt die Stapelverarbeitung zu Ende.</translation>
    </message>
    <message>
        <source>Undoing</source>
        <translation>Wird rückgängig gemacht</translation>
    </message>
    <message>
        <source>Nothing was undone: %1.</source>
        <translation>Es wurde nichts rückgängig gemacht: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 file(s) put back.</source>
        <translation>
            <numerusform>Abgebrochen: %1 Datei wiederhergestellt.</numerusform>
            <numerusform>Abgebrochen: %1 Dateien wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) put back.</source>
        <translation>
            <numerusform>%1 Datei wiederhergestellt.</numerusform>
            <numerusform>%1 Dateien wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) still to be put back: Undo tries again.</source>
        <translation>
            <numerusform>%1 Datei ist noch wiederherzustellen: „Rückgängig machen“ versucht es erneut.</numerusform>
            <numerusform>%1 Dateien sind noch wiederherzustellen: „Rückgängig machen“ versucht es erneut.</numerusform>
        </translation>
    </message>
    <message>
        <source>The older operations were left as they are until this one is undone whole.</source>
        <translation>Die älteren Vorgänge bleiben, wie sie sind, bis dieser ganz rückgängig gemacht ist.</translation>
    </message>
    <message>
        <source>The undo stopped: %1.</source>
        <translation>Das Rückgängigmachen wurde angehalten: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 file(s) done.</source>
        <translation>
            <numerusform>Abgebrochen: %1 Datei erledigt.</numerusform>
            <numerusform>Abgebrochen: %1 Dateien erledigt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) completed.</source>
        <translation>
            <numerusform>%1 Datei abgeschlossen.</numerusform>
            <numerusform>%1 Dateien abgeschlossen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The code page &quot;%1&quot; cannot be used: %2.</source>
        <translation>Die Codepage „%1“ kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>ID3 tags are read and written in %1</source>
        <translation>ID3-Tags werden in %1 gelesen und geschrieben</translation>
    </message>
    <message>
        <source>Tag Code Page</source>
        <translation>Codepage der Tags</translation>
    </message>
    <message>
        <source>The name of a code page that iconv knows, such as CP866 or ISO-8859-5:</source>
        <translation>Der Name einer Codepage, die iconv kennt, etwa CP866 oder ISO-8859-5:</translation>
    </message>
    <message>
        <source>the selected files</source>
        <translation>der ausgewählten Dateien</translation>
    </message>
    <message>
        <source>the files of this folder</source>
        <translation>der Dateien dieses Ordners</translation>
    </message>
    <message>
        <source>There are no files to detect the code page of.</source>
        <translation>Es gibt keine Dateien, deren Codepage erkannt werden könnte.</translation>
    </message>
    <message>
        <source>Reading the tags</source>
        <translation>Tags werden gelesen</translation>
    </message>
    <message>
        <source>The ID3 tags of %1 hold no letters beyond ASCII: every code page reads them alike.</source>
        <translation>Die ID3-Tags %1 enthalten keine Buchstaben außerhalb von ASCII: Jede Codepage liest sie gleich.</translation>
    </message>
    <message>
        <source>The ID3 tags of %1 read best in %2. Choose the code page they were written in; nothing changes until you do.</source>
        <translation>Die ID3-Tags %1 lesen sich am besten in %2. Wählen Sie die Codepage, in der sie geschrieben wurden; bis dahin ändert sich nichts.</translation>
    </message>
    <message>
        <source>The ID3 tag of &quot;%1&quot; was written, but its undo was not recorded whole: %2. The next start offers to undo or complete it.</source>
        <translation>Der ID3-Tag von „%1“ wurde geschrieben, aber sein Rückgängigmachen wurde nicht vollständig aufgezeichnet: %2. Der nächste Start bietet an, es rückgängig zu machen oder abzuschließen.</translation>
    </message>
    <message>
        <source>The handbook is not installed. It was looked for at:
%1</source>
        <translation>Das Handbuch ist nicht installiert. Es wurde gesucht unter:
%1</translation>
    </message>
    <message>
        <source>No program opened the handbook &quot;%1&quot;.</source>
        <translation>Kein Programm hat das Handbuch „%1“ geöffnet.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: there is nothing there</source>
        <translation>„%1“ kann nicht geöffnet werden: Dort ist nichts</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source> Shown %1 of %2</source>
        <translation> Gezeigt %1 von %2</translation>
    </message>
    <message>
        <source>The ID3 tag of &quot;%1&quot; has changes that are not written yet.

Write them to the file before going on?</source>
        <translation>Der ID3-Tag von „%1“ hat Änderungen, die noch nicht geschrieben sind.

Sollen sie vor dem Fortfahren in die Datei geschrieben werden?</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>lyrics</source>
        <translation>Liedtext</translation>
    </message>
    <message>
        <source>synced lyrics</source>
        <translation>synchronisierter Liedtext</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>user text</source>
        <translation>benutzerdefinierter Text</translation>
    </message>
    <message>
        <source>user link</source>
        <translation>benutzerdefinierter Link</translation>
    </message>
    <message>
        <source>private data</source>
        <translation>private Daten</translation>
    </message>
    <message>
        <source>embedded object</source>
        <translation>eingebettetes Objekt</translation>
    </message>
    <message>
        <source>rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>play count</source>
        <translation>Wiedergabezähler</translation>
    </message>
    <message>
        <source>file identifier</source>
        <translation>Dateikennung</translation>
    </message>
    <message>
        <source>chapter</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>table of contents</source>
        <translation>Inhaltsverzeichnis</translation>
    </message>
    <message>
        <source>volume adjustment</source>
        <translation>Lautstärkeanpassung</translation>
    </message>
    <message>
        <source>CD identifier</source>
        <translation>CD-Kennung</translation>
    </message>
    <message>
        <source>ID3v2 Tag Info    &lt;Read Only&gt;</source>
        <translation>ID3v2-Tag    &lt;nur lesbar&gt;</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Titelnummer</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Other Frames</source>
        <translation>Andere Frames</translation>
    </message>
    <message>
        <source>The ID3v1 tag holds its first %1 bytes: %2.</source>
        <translation>Der ID3v1-Tag enthält die ersten %1 Byte: %2.</translation>
    </message>
    <message>
        <source>The ID3v1 tag holds it in ASCII: %1.</source>
        <translation>Der ID3v1-Tag enthält den Text in ASCII: %1.</translation>
    </message>
    <message>
        <source>The ID3v1 tag cannot hold it: %1.</source>
        <translation>Der ID3v1-Tag kann den Text nicht aufnehmen: %1.</translation>
    </message>
    <message>
        <source>Differs from the ID3v1 tag, which says %1.</source>
        <translation>Weicht vom ID3v1-Tag ab, in dem %1 steht.</translation>
    </message>
    <message>
        <source>The ID3v2 tag has none; the ID3v1 tag says %1.</source>
        <translation>Der ID3v2-Tag hat keinen Wert; im ID3v1-Tag steht %1.</translation>
    </message>
    <message>
        <source>The ID3v1 tag has none.</source>
        <translation>Der ID3v1-Tag hat keinen Wert.</translation>
    </message>
    <message>
        <source>Differs from the ID3v1 tag, which says %1; it cannot hold this: %2.</source>
        <translation>Weicht vom ID3v1-Tag ab, in dem %1 steht; diesen Wert kann er nicht aufnehmen: %2.</translation>
    </message>
    <message>
        <source>reading…</source>
        <translation>wird gelesen…</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The tag is not read: %1.</source>
        <translation>Der Tag wird nicht gelesen: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 byte(s)</source>
        <translation>
            <numerusform>%1 Byte</numerusform>
            <numerusform>%1 Byte</numerusform>
        </translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(kein Wert)</translation>
    </message>
    <message>
        <source>The ID3v2 tag of the file is still being read.</source>
        <translation>Der ID3v2-Tag der Datei wird noch gelesen.</translation>
    </message>
    <message>
        <source>The ID3v2 tag cannot be read: %1.</source>
        <translation>Der ID3v2-Tag kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file has no ID3v2 tag to copy.</source>
        <translation>Die Datei hat keinen ID3v2-Tag zum Kopieren.</translation>
    </message>
    <message>
        <source>%1 “%2”: %3</source>
        <translation>%1 „%2“: %3</translation>
    </message>
    <message>
        <source>Not copied: %1.</source>
        <translation>Nicht kopiert: %1.</translation>
    </message>
    <message>
        <source>The ID3v1 rows hold what the ID3v2 tag holds already.</source>
        <translation>Die ID3v1-Zeilen enthalten bereits, was im ID3v2-Tag steht.</translation>
    </message>
    <message>
        <source>Save or undo the changes to the ID3v1 tag of &quot;%1&quot; first: the copy takes the tag as the file holds it.</source>
        <translation>Speichern Sie zuerst die Änderungen am ID3v1-Tag von „%1“ oder machen Sie sie rückgängig: Kopiert wird der Tag, wie er in der Datei steht.</translation>
    </message>
    <message>
        <source>Reading the ID3v2 tag</source>
        <translation>Der ID3v2-Tag wird gelesen</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; cannot be copied into its ID3v2 tag: %2.</source>
        <translation>Der ID3v1-Tag von „%1“ kann nicht in den ID3v2-Tag kopiert werden: %2.</translation>
    </message>
    <message>
        <source>The ID3v2 tag of &quot;%1&quot; says what its ID3v1 tag says already.</source>
        <translation>Im ID3v2-Tag von „%1“ steht bereits, was im ID3v1-Tag steht.</translation>
    </message>
    <message>
        <source>Copying the tag into ID3v2</source>
        <translation>Der Tag wird in ID3v2 kopiert</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; was not copied: %2.</source>
        <translation>Der ID3v1-Tag von „%1“ wurde nicht kopiert: %2.</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; is copied into its ID3v2 tag.</source>
        <translation>Der ID3v1-Tag von „%1“ ist in den ID3v2-Tag kopiert.</translation>
    </message>
    <message>
        <source>The ID3v1 tag of &quot;%1&quot; was not copied.</source>
        <translation>Der ID3v1-Tag von „%1“ wurde nicht kopiert.</translation>
    </message>
</context>
</TS>
