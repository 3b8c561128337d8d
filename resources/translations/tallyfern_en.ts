<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ListCommands</name>
    <message>
        <source>File Not Exist</source>
        <translation>File Not Exist</translation>
    </message>
</context>
<context>
    <name>RunProgress</name>
    <message>
        <source>%1 MB  %2 MB/s</source>
        <translation>%1 MB  %2 MB/s</translation>
    </message>
</context>
<context>
    <name>frm_About</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
</context>
<context>
    <name>frm_Calc</name>
    <message>
        <source>&amp;Unicode</source>
        <translation>&amp;Unicode</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Clea&amp;r</source>
        <translation>Clea&amp;r</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Cl&amp;ose</translation>
    </message>
    <message>
        <source>Hash Calculator</source>
        <translation>Hash Calculator</translation>
    </message>
    <message>
        <source>String:</source>
        <translation>String:</translation>
    </message>
</context>
<context>
    <name>frm_Comp</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Cl&amp;ose</translation>
    </message>
    <message>
        <source>Compare Hash</source>
        <translation>Compare Hash</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Path:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Compare:</source>
        <translation>Compare:</translation>
    </message>
    <message>
        <source>Result-&gt; </source>
        <translation>Result-&gt; </translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Wait</translation>
    </message>
    <message>
        <source>&lt;Select A Item&gt;</source>
        <translation>&lt;Select A Item&gt;</translation>
    </message>
    <message>
        <source>the same</source>
        <translation>the same</translation>
    </message>
    <message>
        <source>different</source>
        <translation>different</translation>
    </message>
</context>
<context>
    <name>frm_Find</name>
    <message>
        <source>To find the end</source>
        <translation>To find the end</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Find Next</translation>
    </message>
    <message>
        <source>&amp;Match Case</source>
        <translation>&amp;Match Case</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Find String:</source>
        <translation>Find String:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>&amp;Down</translation>
    </message>
</context>
<context>
    <name>frm_Main</name>
    <message>
        <source>Check Hash</source>
        <translation>Check Hash</translation>
    </message>
    <message>
        <source>Cannot Open File.</source>
        <translation>Cannot Open File.</translation>
    </message>
    <message>
        <source>Hash Count-&gt; %1, Skipped-&gt; %2</source>
        <translation>Hash Count-&gt; %1, Skipped-&gt; %2</translation>
    </message>
    <message>
        <source>Open Hash</source>
        <translation>Open Hash</translation>
    </message>
    <message>
        <source>&amp;File  </source>
        <translation>&amp;File  </translation>
    </message>
    <message>
        <source>&amp;Open Hash...</source>
        <translation>&amp;Open Hash...</translation>
    </message>
    <message>
        <source>&amp;Check Hash...</source>
        <translation>&amp;Check Hash...</translation>
    </message>
    <message>
        <source>&amp;Save Hash...</source>
        <translation>&amp;Save Hash...</translation>
    </message>
    <message>
        <source>Count &amp;File...</source>
        <translation>Count &amp;File...</translation>
    </message>
    <message>
        <source>Count &amp;Dir...</source>
        <translation>Count &amp;Dir...</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>Sto&amp;p</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Restart</translation>
    </message>
    <message>
        <source>S&amp;ave...</source>
        <translation>S&amp;ave...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>&amp;Edit  </source>
        <translation>&amp;Edit  </translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Find...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Find &amp;Next</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;View  </source>
        <translation>&amp;View  </translation>
    </message>
    <message>
        <source>&amp;Show FullPath</source>
        <translation>&amp;Show FullPath</translation>
    </message>
    <message>
        <source>&amp;Auto Column Width</source>
        <translation>&amp;Auto Column Width</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>&amp;Font...</translation>
    </message>
    <message>
        <source>&amp;Tools  </source>
        <translation>&amp;Tools  </translation>
    </message>
    <message>
        <source>&amp;Hash Calculator</source>
        <translation>&amp;Hash Calculator</translation>
    </message>
    <message>
        <source>&amp;Compare Hash</source>
        <translation>&amp;Compare Hash</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Hash  </source>
        <translation>&amp;Hash  </translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Update</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Copy &amp;Hash</source>
        <translation>Copy &amp;Hash</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>Copy &amp;Path</source>
        <translation>Copy &amp;Path</translation>
    </message>
    <message>
        <source>&amp;Del</source>
        <translation>&amp;Del</translation>
    </message>
    <message>
        <source>D&amp;el All</source>
        <translation>D&amp;el All</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Select &amp;Invert</source>
        <translation>Select &amp;Invert</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>&amp;Locating File</source>
        <translation>&amp;Locating File</translation>
    </message>
    <message>
        <source>Not Exist Record</source>
        <translation>Not Exist Record</translation>
    </message>
    <message>
        <source>Count-&gt; %1, Success-&gt; %2, Fail-&gt; %3</source>
        <translation>Count-&gt; %1, Success-&gt; %2, Fail-&gt; %3</translation>
    </message>
    <message>
        <source>, Not Checked Yet-&gt; </source>
        <translation>, Not Checked Yet-&gt; </translation>
    </message>
    <message>
        <source>Current-&gt; %1  %2</source>
        <translation>Current-&gt; %1  %2</translation>
    </message>
    <message>
        <source>Complete-&gt; </source>
        <translation>Complete-&gt; </translation>
    </message>
    <message>
        <source>, Repeat-&gt; %1</source>
        <translation>, Repeat-&gt; %1</translation>
    </message>
    <message>
        <source>A run is going on: Stop it or wait for its end</source>
        <translation>A run is going on: Stop it or wait for its end</translation>
    </message>
    <message>
        <source>选择一个或多个文件</source>
        <translation>Choose One or More Files</translation>
    </message>
    <message>
        <source>Operation Failure</source>
        <translation>Operation Failure</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Save Hash</source>
        <translation>Save Hash</translation>
    </message>
    <message>
        <source>The list has no %1 column.</source>
        <translation>The list has no %1 column.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>frm_Set</name>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>&amp;Always On Top</source>
        <translation>&amp;Always On Top</translation>
    </message>
    <message>
        <source>&amp;Show Full Path</source>
        <translation>&amp;Show Full Path</translation>
    </message>
    <message>
        <source>&amp;Lower Hash</source>
        <translation>&amp;Lower Hash</translation>
    </message>
    <message>
        <source>&amp;Filter Repeating File</source>
        <translation>&amp;Filter Repeating File</translation>
    </message>
    <message>
        <source>Dir Hash</source>
        <translation>Dir Hash</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>All SubDirectory</source>
        <translation>All SubDirectory</translation>
    </message>
    <message>
        <source>Current Directory</source>
        <translation>Current Directory</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Remove Dir:</source>
        <translation>Remove Dir:</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>&amp;Add Context Menu</source>
        <translation>&amp;Add Context Menu</translation>
    </message>
    <message>
        <source>Association Hash &amp;File</source>
        <translation>Association Hash &amp;File</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>mod_Dialog</name>
    <message>
        <source>所有文件(*)</source>
        <translation>All Files(*)</translation>
    </message>
    <message>
        <source>可执行文件(*.exe *.dll *.sys)</source>
        <translation>Executable Files(*.exe *.dll *.sys)</translation>
    </message>
    <message>
        <source>压缩文件(*.zip *.rar *.iso)</source>
        <translation>Archives(*.zip *.rar *.iso)</translation>
    </message>
    <message>
        <source>Hash File(*.hash)</source>
        <translation>Hash File(*.hash)</translation>
    </message>
    <message>
        <source>Checksum File(%1)</source>
        <translation>Checksum File(%1)</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>The file&apos;s owner and group cannot be kept: </source>
        <translation>The file&apos;s owner and group cannot be kept: </translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Not a regular file</translation>
    </message>
</context>
</TS>
