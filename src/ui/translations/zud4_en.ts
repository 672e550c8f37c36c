<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DialogService</name>
    <message>
        <source>%1 已修改。是否保存修改?</source>
        <translation>%1 has been modified. Save the changes?</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>软件名称: ZUD4存档编辑器       </source>
        <translation>Program: ZUD4 save editor       </translation>
    </message>
    <message>
        <source>版         本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>程序编写: </source>
        <translation>Written by: </translation>
    </message>
    <message>
        <source>特别感谢: </source>
        <translation>Thanks to: </translation>
    </message>
    <message>
        <source>欢迎访问VQX官方论坛与我们交流</source>
        <translation>Meet us on the VQX forums</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Zud4存档文件|*.*</source>
        <translation>Zud4 save files|*.*</translation>
    </message>
    <message>
        <source>ini文件|*.ini</source>
        <translation>ini files|*.ini</translation>
    </message>
    <message>
        <source>源文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>球员</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>转会</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为(&amp;S)</source>
        <translation>&amp;Save as</translation>
    </message>
    <message>
        <source>最近打开的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>名单...</source>
        <translation>Name list...</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>未找到附属文件</source>
        <translation>No side files found</translation>
    </message>
    <message>
        <source>已读取: %1</source>
        <translation>Read: %1</translation>
    </message>
    <message>
        <source>  (未找到 zud4.ini, 国家队名称显示为 error)</source>
        <translation>  (zud4.ini not found: national teams read &quot;error&quot;)</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>另存为失败</source>
        <translation>Save as failed</translation>
    </message>
    <message>
        <source>导入名单</source>
        <translation>Import name list</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Success!</translation>
    </message>
</context>
<context>
    <name>zud4::ui::PlayerPage</name>
    <message>
        <source>查找球员</source>
        <translation>Find player</translation>
    </message>
    <message>
        <source>文件未打开</source>
        <translation>No file open</translation>
    </message>
    <message>
        <source>姓名 </source>
        <translation>Name </translation>
    </message>
    <message>
        <source>背名 </source>
        <translation>Shirt </translation>
    </message>
    <message>
        <source>技术参数</source>
        <translation>Skills</translation>
    </message>
    <message>
        <source>容貌属性</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>
将存为 %1</source>
        <translation>
will be stored as %1</translation>
    </message>
    <message>
        <source>修改球员</source>
        <translation>Edit player</translation>
    </message>
</context>
<context>
    <name>zud4::ui::StadiumPage</name>
    <message>
        <source>球场  </source>
        <translation>Stadium  </translation>
    </message>
    <message>
        <source>球场改名</source>
        <translation>Rename stadium</translation>
    </message>
</context>
<context>
    <name>zud4::ui::TransferPage</name>
    <message>
        <source>转出球队   </source>
        <translation>From club   </translation>
    </message>
    <message>
        <source>选择转出球队</source>
        <translation>Choose the club to transfer from</translation>
    </message>
    <message>
        <source>转会-&gt;</source>
        <translation>Transfer-&gt;</translation>
    </message>
    <message>
        <source>转入球队    </source>
        <translation>To club    </translation>
    </message>
    <message>
        <source>选择转入球队</source>
        <translation>Choose the club to transfer to</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>号码 </source>
        <translation>No. </translation>
    </message>
    <message>
        <source>转会</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <source>号码</source>
        <translation>Shirt number</translation>
    </message>
    <message>
        <source>球队人数已达最大值</source>
        <translation>The club is full</translation>
    </message>
    <message>
        <source>到达顶端</source>
        <translation>Already at the top</translation>
    </message>
    <message>
        <source>到达底端</source>
        <translation>Already at the bottom</translation>
    </message>
    <message>
        <source>所选球队不是俱乐部</source>
        <translation>The chosen team is not a club</translation>
    </message>
    <message>
        <source>所选位置没有球员</source>
        <translation>No player in the chosen slot</translation>
    </message>
    <message>
        <source>转出球队与转入球队相同</source>
        <translation>Both sides are the same club</translation>
    </message>
</context>
</TS>
