<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>TBatchDialog</name>
    <message numerus="yes">
        <source>Write %n tag(s)</source>
        <translation>
            <numerusform>Write %n tag</numerusform>
            <numerusform>Write %n tags</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Rename %n file(s)</source>
        <translation>
            <numerusform>Rename %n file</numerusform>
            <numerusform>Rename %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n tag(s) written.</source>
        <translation>
            <numerusform>Cancelled: %n tag written.</numerusform>
            <numerusform>Cancelled: %n tags written.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) written.</source>
        <translation>
            <numerusform>%n tag written.</numerusform>
            <numerusform>%n tags written.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n file(s) renamed.</source>
        <translation>
            <numerusform>Cancelled: %n file renamed.</numerusform>
            <numerusform>Cancelled: %n files renamed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) renamed.</source>
        <translation>
            <numerusform>%n file renamed.</numerusform>
            <numerusform>%n files renamed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tag(s) in the grid are not written yet.</source>
        <translation>
            <numerusform>%n tag in the grid is not written yet.</numerusform>
            <numerusform>%n tags in the grid are not written yet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TBatchSummary</name>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... and %n more</numerusform>
            <numerusform>... and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s)</source>
        <translation>
            <numerusform>%1 file</numerusform>
            <numerusform>%1 files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TExportDialog</name>
    <message numerus="yes">
        <source>&amp;Preview (the first %n file(s)):</source>
        <translation>
            <numerusform>&amp;Preview (the first %n file):</numerusform>
            <numerusform>&amp;Preview (the first %n files):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TExportRun</name>
    <message numerus="yes">
        <source>%1 of %n file(s) analysed
%2</source>
        <translation>
            <numerusform>%1 of %n file analysed
%2</numerusform>
            <numerusform>%1 of %n files analysed
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... and %n more</numerusform>
            <numerusform>... and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) listed in &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n file listed in &quot;%1&quot;.</numerusform>
            <numerusform>%n files listed in &quot;%1&quot;.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFileProperties</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 byte(s)</source>
        <translation>
            <numerusform>%1 byte</numerusform>
            <numerusform>%1 bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TOperationText</name>
    <message numerus="yes">
        <source>the tags of %1 file(s) in %2</source>
        <translation>
            <numerusform>the tags of %1 file in %2</numerusform>
            <numerusform>the tags of %1 files in %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the renaming of %1 file(s) in %2</source>
        <translation>
            <numerusform>the renaming of %1 file in %2</numerusform>
            <numerusform>the renaming of %1 files in %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>undone in part: %1 file(s) still to be put back</source>
        <translation>
            <numerusform>undone in part: %1 file still to be put back</numerusform>
            <numerusform>undone in part: %1 files still to be put back</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the copy of the ID3v1 tags of %1 file(s) into ID3v2 in %2</source>
        <translation>
            <numerusform>the copy of the ID3v1 tags of %1 file into ID3v2 in %2</numerusform>
            <numerusform>the copy of the ID3v1 tags of %1 files into ID3v2 in %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPermanentDelete</name>
    <message numerus="yes">
        <source>
%1: %n entries in it were deleted; these were left (with the folders that hold them):</source>
        <translation>
            <numerusform>
%1: %n entry in it was deleted; these were left (with the folders that hold them):</numerusform>
            <numerusform>
%1: %n entries in it were deleted; these were left (with the folders that hold them):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TProgressBox</name>
    <message numerus="yes">
        <source>%Ln item(s) so far</source>
        <translation>
            <numerusform>%Ln item so far</numerusform>
            <numerusform>%Ln items so far</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPropertiesDialog</name>
    <message numerus="yes">
        <source>, %n file(s)</source>
        <translation>
            <numerusform>, %n file</numerusform>
            <numerusform>, %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n folder(s)</source>
        <translation>
            <numerusform>, %n folder</numerusform>
            <numerusform>, %n folders</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TShellOperations</name>
    <message numerus="yes">
        <source>Move the %n selected item(s) to the trash?</source>
        <translation>
            <numerusform>Move the %n selected item to the trash?</numerusform>
            <numerusform>Move the %n selected items to the trash?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStartArguments</name>
    <message numerus="yes">
        <source>%1 (%n more not opened)</source>
        <translation>
            <numerusform>%1 (%n more not opened)</numerusform>
            <numerusform>%1 (%n more not opened)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message numerus="yes">
        <source>Too long for the tag: it keeps the first %1 of these %n character(s).</source>
        <translation>
            <numerusform>Too long for the tag: it keeps the first %1 of this %n character.</numerusform>
            <numerusform>Too long for the tag: it keeps the first %1 of these %n characters.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Undo the rest of %1 (%2), putting back the %3 file(s) not put back yet?</source>
        <translation>
            <numerusform>Undo the rest of %1 (%2), putting back the %3 file not put back yet?</numerusform>
            <numerusform>Undo the rest of %1 (%2), putting back the %3 files not put back yet?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 file(s) put back.</source>
        <translation>
            <numerusform>Cancelled: %1 file put back.</numerusform>
            <numerusform>Cancelled: %1 files put back.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) put back.</source>
        <translation>
            <numerusform>%1 file put back.</numerusform>
            <numerusform>%1 files put back.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) still to be put back: Undo tries again.</source>
        <translation>
            <numerusform>%1 file still to be put back: Undo tries again.</numerusform>
            <numerusform>%1 files still to be put back: Undo tries again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %1 file(s) done.</source>
        <translation>
            <numerusform>Cancelled: %1 file done.</numerusform>
            <numerusform>Cancelled: %1 files done.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 file(s) completed.</source>
        <translation>
            <numerusform>%1 file completed.</numerusform>
            <numerusform>%1 files completed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 byte(s)</source>
        <translation>
            <numerusform>%1 byte</numerusform>
            <numerusform>%1 bytes</numerusform>
        </translation>
    </message>
</context>
</TS>
