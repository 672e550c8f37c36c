<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FieldText</name>
    <message>
        <location filename="../field_text.cpp" line="29"/>
        <source>“%1”不是整数</source>
        <translation>“%1” is no integer</translation>
    </message>
    <message>
        <location filename="../field_text.cpp" line="31"/>
        <source>%1 超出可存储的范围 %2~%3</source>
        <translation>%1 is outside the storable range %2~%3</translation>
    </message>
    <message>
        <location filename="../field_text.cpp" line="36"/>
        <source>“%1”不是此列的选项</source>
        <translation>“%1” is no item of this column</translation>
    </message>
    <message>
        <location filename="../field_text.cpp" line="38"/>
        <source>%1 不是此列的选项序号（0~%2）</source>
        <translation>%1 is no item number of this column (0~%2)</translation>
    </message>
    <message>
        <location filename="../field_text.cpp" line="40"/>
        <source>此列必须选一项（0~%1）</source>
        <translation>this column needs one of its items (0~%1)</translation>
    </message>
    <message>
        <location filename="../field_text.cpp" line="42"/>
        <source>%1 不是 0 或 1</source>
        <translation>%1 is not 0 or 1</translation>
    </message>
    <message>
        <location filename="../field_text.cpp" line="46"/>
        <source>%1 不是球员编号（%2~%3）</source>
        <translation>%1 is no player number (%2~%3)</translation>
    </message>
    <message>
        <source>“%1”存为“%2”（受字段长度所限，或含代码页 936 没有的字符）</source>
        <translation>“%1” is stored as “%2” (the field&apos;s length, or characters code page 936 lacks)</translation>
    </message>
</context>
<context>
    <name>DialogService</name>
    <message>
        <location filename="../dialog_service.cpp" line="86"/>
        <source>%1 已修改。是否保存修改?</source>
        <translation>%1 has been modified. Save the changes?</translation>
    </message>
    <message>
        <location filename="../dialog_service.cpp" line="103"/>
        <source>%1 在打开后已被删除或移走。</source>
        <translation>%1 was deleted or moved after it was opened.</translation>
    </message>
    <message>
        <location filename="../dialog_service.cpp" line="104"/>
        <source>%1 在打开后已被其他程序修改。</source>
        <translation>%1 was changed by another program after it was opened.</translation>
    </message>
    <message>
        <location filename="../dialog_service.cpp" line="107"/>
        <source>覆盖会丢失另一个程序的改动。仍然保存到这个文件吗?</source>
        <translation>Overwriting loses the other program&apos;s changes. Save to this file all the same?</translation>
    </message>
    <message>
        <location filename="../dialog_service.cpp" line="109"/>
        <source>覆盖(&amp;O)</source>
        <translation>&amp;Overwrite</translation>
    </message>
    <message>
        <location filename="../dialog_service.cpp" line="111"/>
        <source>另存为(&amp;S)</source>
        <translation>Save &amp;as</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../about_box.cpp" line="122"/>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="124"/>
        <source>软件名称: ZUD4存档编辑器       </source>
        <translation>Program: ZUD4 save editor       </translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="125"/>
        <source>版         本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="127"/>
        <source>程序编写: </source>
        <translation>Written by: </translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="129"/>
        <source>特别感谢: </source>
        <translation>Thanks to: </translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="130"/>
        <source>欢迎访问VQX官方论坛与我们交流</source>
        <translation>Meet us on the VQX forums</translation>
    </message>
    <message>
        <location filename="../about_box.cpp" line="137"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../form1.cpp" line="53"/>
        <source>Zud4存档文件|*.*</source>
        <translation>Zud4 save files|*.*</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="54"/>
        <source>ini文件|*.ini</source>
        <translation>ini files|*.ini</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="55"/>
        <source>源文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="268"/>
        <source>保存(&amp;V)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="270"/>
        <source>最近打开的文件(&amp;R)</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="276"/>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="277"/>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="278"/>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="279"/>
        <source>名单(&amp;N)...</source>
        <translation>&amp;Name list...</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="280"/>
        <source>导出(&amp;E)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="281"/>
        <source>导入(&amp;I)</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="282"/>
        <source>导出CSV(&amp;C)…</source>
        <translation>Export &amp;CSV…</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="283"/>
        <source>导入CSV(&amp;S)…</source>
        <translation>Import C&amp;SV…</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="284"/>
        <source>比较(&amp;C)…</source>
        <translation>&amp;Compare…</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="285"/>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="287"/>
        <source>球员</source>
        <translation>Players</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="288"/>
        <source>转会</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="289"/>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="778"/>
        <location filename="../form1.cpp" line="779"/>
        <source>名单已导入</source>
        <translation>Name list imported</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="266"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="56"/>
        <source>CSV文件|*.csv</source>
        <translation>CSV files|*.csv</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="58"/>
        <source>非预期的文件格式！</source>
        <translation>Unexpected file format!</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="68"/>
        <source>不备份(&amp;N)</source>
        <translation>&amp;No backup</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="69"/>
        <source>单个备份(&amp;S) (NAME.bak)</source>
        <translation>&amp;Simple backup (NAME.bak)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="70"/>
        <source>编号备份(&amp;U) (NAME.bak.~N~)</source>
        <translation>N&amp;umbered backups (NAME.bak.~N~)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="71"/>
        <source>已有编号备份时编号，否则单个(&amp;E)</source>
        <translation>Numbered if numbered backups &amp;exist, else simple</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="267"/>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="269"/>
        <source>另存为(&amp;S)</source>
        <translation>Save &amp;as</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="271"/>
        <source>备份(&amp;B)</source>
        <translation>&amp;Backups</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="275"/>
        <source>退出(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="286"/>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="290"/>
        <source>球员总表</source>
        <translation>All players</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="297"/>
        <source>页面</source>
        <translation>Pages</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="397"/>
        <source>未找到附属文件</source>
        <translation>No side files found</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="397"/>
        <source>已读取：%1</source>
        <translation>Read: %1</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="397"/>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="399"/>
        <source>（未找到 zud4.ini，国家队名称显示为 error）</source>
        <translation>  (zud4.ini not found: national teams read &quot;error&quot;)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="407"/>
        <location filename="../form1.cpp" line="533"/>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="414"/>
        <source>另存为失败</source>
        <translation>Save as failed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="430"/>
        <source>没有改动，文件未写入</source>
        <translation>No changes, nothing written</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="454"/>
        <source>已保存：%1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="513"/>
        <source>%1 已被其他程序修改。</source>
        <translation>%1 was changed by another program.</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="513"/>
        <source>%1 已被删除或移走。</source>
        <translation>%1 was deleted or moved.</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="515"/>
        <source>保存前会再次询问是否覆盖。</source>
        <translation>You will be asked again before it is overwritten.</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="718"/>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="762"/>
        <source>名单已导出：%1</source>
        <translation>Name list exported: %1</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="777"/>
        <source>导入名单</source>
        <translation>Import name list</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="805"/>
        <source>导出CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="816"/>
        <source>导出CSV失败</source>
        <translation>CSV export failed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="819"/>
        <source>CSV已导出：%1</source>
        <translation>CSV exported: %1</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="824"/>
        <location filename="../form1.cpp" line="851"/>
        <source>导入CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="830"/>
        <location filename="../form1.cpp" line="836"/>
        <source>CSV文件未导入，存档没有改动</source>
        <translation>The CSV file was not imported; the save is unchanged</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="853"/>
        <source>CSV已导入：没有改动</source>
        <translation>CSV imported: nothing changed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="854"/>
        <source>CSV已导入：%1 名球员，%2 项改动</source>
        <translation>CSV imported: %1 players, %2 fields changed</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>zud4::ui::CompareDialog</name>
    <message>
        <location filename="../compare_dialog.cpp" line="207"/>
        <source>差异列表</source>
        <translation>Differences</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="1"/>
        <source>姓名（存储的字节）</source>
        <translation>Name (stored bytes)</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="1"/>
        <source>背名（存储的字节）</source>
        <translation>Shirt name (stored bytes)</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="1"/>
        <source>名称（存储的字节）</source>
        <translation>Name (stored bytes)</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="1"/>
        <source>%1（无选项）</source>
        <translation>%1 (no item)</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="23"/>
        <source>球员</source>
        <translation>Player</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="26"/>
        <source>球场</source>
        <translation>Stadium</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="29"/>
        <source>国家队</source>
        <translation>National team</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="30"/>
        <source>球队</source>
        <translation>Club</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="31"/>
        <source>名单</source>
        <translation>List</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="51"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="54"/>
        <source>背名</source>
        <translation>Shirt name</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="60"/>
        <source>位置</source>
        <translation>Slot</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="63"/>
        <source>球衣号码</source>
        <translation>Shirt number</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="65"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="80"/>
        <source>(空位)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="139"/>
        <source>未知字节</source>
        <translation>Unknown bytes</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="141"/>
        <source>0x%1 (%2 字节)</source>
        <translation>0x%1 (%2 bytes)</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="166"/>
        <source>对象</source>
        <translation>Entity</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="168"/>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="170"/>
        <source>原值</source>
        <translation>Before</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="172"/>
        <source>新值</source>
        <translation>After</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="182"/>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="188"/>
        <source>与 %1 相同</source>
        <translation>Same as %1</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="189"/>
        <source>与 %1 有 %2 处不同（双击一行转到该球员或球队）</source>
        <translation>%2 differences from %1 (double-click a row to go to that player or team)</translation>
    </message>
    <message>
        <location filename="../compare_dialog.cpp" line="202"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>无效球员 #%1</source>
        <translation>invalid player #%1</translation>
    </message>
    <message>
        <source>球员 %1</source>
        <translation>player %1</translation>
    </message>
</context>
<context>
    <name>zud4::ui::PlayerGridPage</name>
    <message>
        <location filename="../player_grid_page.cpp" line="100"/>
        <location filename="../player_grid_page.cpp" line="179"/>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="101"/>
        <location filename="../player_grid_page.cpp" line="180"/>
        <source>复制（含表头）</source>
        <translation>Copy with header</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="104"/>
        <location filename="../player_grid_page.cpp" line="181"/>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="168"/>
        <location filename="../player_grid_page.cpp" line="169"/>
        <location filename="../player_grid_page.cpp" line="193"/>
        <source>姓名或编号</source>
        <translation>Name or number</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="195"/>
        <location filename="../player_grid_page.cpp" line="296"/>
        <source>姓名或编号，或筛选式，例如 速度&gt;=90 and club=64</source>
        <translation>Name or number, or a filter such as speed&gt;=90 and club=64</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="176"/>
        <location filename="../player_grid_page.cpp" line="224"/>
        <source>添加条件</source>
        <translation>Add condition</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="170"/>
        <source>球队</source>
        <translation>Club</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="171"/>
        <source>条件列</source>
        <translation>Condition column</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="172"/>
        <source>比较方式</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="173"/>
        <source>条件值</source>
        <translation>Condition value</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="174"/>
        <source>球员总表</source>
        <translation>All players</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="176"/>
        <location filename="../player_grid_page.cpp" line="228"/>
        <source>清除条件</source>
        <translation>Clear conditions</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="252"/>
        <source>全部球队</source>
        <translation>All teams</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="255"/>
        <source>国家队</source>
        <translation>National team</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="255"/>
        <source>俱乐部</source>
        <translation>Club</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="256"/>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="281"/>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="286"/>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="310"/>
        <source>筛选式</source>
        <translation>Filter expression</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="349"/>
        <source>筛选式不完整</source>
        <translation>the filter is incomplete</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="352"/>
        <source>此处不应出现 &quot;%1&quot;</source>
        <translation>&quot;%1&quot; does not belong here</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="355"/>
        <source>未知字段 &quot;%1&quot;</source>
        <translation>unknown field &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="358"/>
        <source>&quot;%1&quot; 后缺少比较符</source>
        <translation>an operator is missing after &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="361"/>
        <source>&quot;%1&quot; 不是有效的数字或范围</source>
        <translation>&quot;%1&quot; is no valid number or range</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="364"/>
        <source>比较符 &quot;%1&quot; 不适用于该字段</source>
        <translation>the operator &quot;%1&quot; does not apply to this field</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="367"/>
        <source>&quot;%1&quot; 不是球队</source>
        <translation>&quot;%1&quot; is no team</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="370"/>
        <source>&quot;%1&quot; 不是该字段的选项</source>
        <translation>&quot;%1&quot; is no item of this field</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="373"/>
        <source>括号未闭合</source>
        <translation>unclosed parenthesis</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="376"/>
        <source>引号未闭合</source>
        <translation>unclosed quote</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="346"/>
        <source>球队不能为空</source>
        <translation>a team cannot be empty</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="349"/>
        <source>&quot;%1&quot; 嵌套超过 %2 层</source>
        <translation>&quot;%1&quot; is nested more than %2 levels deep</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="352"/>
        <source>筛选式超过 %1 个字符</source>
        <translation>the filter is longer than %1 characters</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="379"/>
        <source>第 %1 个字符：%2</source>
        <translation>character %1: %2</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="389"/>
        <source>%1 / %2 名球员</source>
        <translation>%1 / %2 players</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="456"/>
        <source>粘贴的内容有误，没有存入任何数据。</source>
        <translation>The pasted text has an error; nothing was stored.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="467"/>
        <source>请先选择粘贴的起始单元格。</source>
        <translation>First select the cell to paste into.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="493"/>
        <source>第 %1 行超出了表格的最后一行。</source>
        <translation>Line %1 is beyond the last row of the table.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="498"/>
        <source>第 %1 行第 %2 列没有表头。</source>
        <translation>Line %1, column %2 has no header.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="503"/>
        <source>第 %1 行第 %2 列超出了表格的最后一列。</source>
        <translation>Line %1, column %2 is beyond the last column of the table.</translation>
    </message>
    <message numerus="yes">
        <location filename="../player_grid_page.cpp" line="516"/>
        <source>粘贴 %n 个单元格</source>
        <translation>
            <numerusform>Paste %n cell</numerusform>
            <numerusform>Paste %n cells</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="525"/>
        <source>第 %1 行（球员 %2 %3）“%4”列：%5</source>
        <translation>Line %1 (player %2 %3), column “%4”: %5</translation>
    </message>
    <message>
        <source>编号和姓名</source>
        <translation>Number and name</translation>
    </message>
</context>
<context>
    <name>zud4::ui::PlayerPage</name>
    <message>
        <location filename="../player_page.cpp" line="62"/>
        <location filename="../player_page.cpp" line="66"/>
        <source>查找球员</source>
        <translation>Find player</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="64"/>
        <source>文件未打开</source>
        <translation>No file open</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="67"/>
        <source>球队</source>
        <translation>Club</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="68"/>
        <source>球员列表</source>
        <translation>Player list</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="99"/>
        <source>球员属性</source>
        <translation>Player attributes</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="69"/>
        <source>姓名 </source>
        <translation>Name </translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="70"/>
        <source>背名 </source>
        <translation>Shirt </translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="71"/>
        <source>技术参数</source>
        <translation>Skills</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="72"/>
        <source>容貌属性</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="386"/>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="419"/>
        <source>修改球员</source>
        <translation>Edit player</translation>
    </message>
    <message>
        <source>没有找到球员“%1”</source>
        <translation>No player found for “%1”</translation>
    </message>
    <message>
        <source>找到球员：第 %1 名，共 %2 名（回车转到下一名）</source>
        <translation>Found player %1 of %2 (Enter for the next)</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>背名</source>
        <translation>Shirt name</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>zud4::ui::PlayerTableModel</name>
    <message>
        <location filename="../player_table_model.cpp" line="62"/>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="64"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="66"/>
        <source>球衣名</source>
        <translation>Shirt name</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="68"/>
        <source>俱乐部</source>
        <translation>Club</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="70"/>
        <source>国家队</source>
        <translation>National team</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="237"/>
        <source>修改 %1 的%2</source>
        <translation>Edit %2 of %1</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="239"/>
        <source>“%1”列不能存入“%2”：%3</source>
        <translation>Column “%1” cannot store “%2”: %3</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="260"/>
        <source>此列不能修改</source>
        <translation>this column cannot be edited</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="299"/>
        <source>超出表格范围</source>
        <translation>outside the table</translation>
    </message>
    <message>
        <source>%1 的%2：%3</source>
        <translation>%2 of %1: %3</translation>
    </message>
    <message>
        <source>%1；另有 %2 个名字未按所给的文字存储</source>
        <translation>%1; %2 more names not stored as given</translation>
    </message>
</context>
<context>
    <name>zud4::ui::SkillRadar</name>
    <message>
        <location filename="../skill_radar.cpp" line="31"/>
        <source>射门</source>
        <translation>Shooting</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="32"/>
        <source>传球</source>
        <translation>Passing</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="33"/>
        <source>盘带</source>
        <translation>Dribbling</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="34"/>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="35"/>
        <source>身体</source>
        <translation>Physical</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="36"/>
        <source>防守</source>
        <translation>Defending</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="37"/>
        <source>定位球</source>
        <translation>Set pieces</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="38"/>
        <source>守门</source>
        <translation>Goalkeeping</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="78"/>
        <location filename="../skill_radar.cpp" line="106"/>
        <source>技术雷达图</source>
        <translation>Skill radar</translation>
    </message>
</context>
<context>
    <name>zud4::ui::StadiumPage</name>
    <message>
        <location filename="../stadium_page.cpp" line="31"/>
        <source>球场列表</source>
        <translation>Stadium list</translation>
    </message>
    <message>
        <location filename="../stadium_page.cpp" line="32"/>
        <source>球场  </source>
        <translation>Stadium  </translation>
    </message>
    <message>
        <location filename="../stadium_page.cpp" line="90"/>
        <source>球场改名</source>
        <translation>Rename stadium</translation>
    </message>
    <message>
        <source>球场：%1</source>
        <translation>Stadium: %1</translation>
    </message>
</context>
<context>
    <name>zud4::ui::TransferPage</name>
    <message>
        <location filename="../transfer_page.cpp" line="103"/>
        <source>转出球队   </source>
        <translation>From club   </translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="111"/>
        <source>选择转出球队</source>
        <translation>Choose the club to transfer from</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="123"/>
        <source>转会-&gt;</source>
        <translation>Transfer-&gt;</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="104"/>
        <source>转入球队    </source>
        <translation>To club    </translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="111"/>
        <source>选择转入球队</source>
        <translation>Choose the club to transfer to</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="116"/>
        <source>转出球队</source>
        <translation>From club</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="117"/>
        <source>转入球队</source>
        <translation>To club</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="118"/>
        <source>转出球队球员列表</source>
        <translation>Players of the club they leave</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="119"/>
        <source>转入球队球员列表</source>
        <translation>Players of the club they join</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="121"/>
        <source>号码加一</source>
        <translation>Number up</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="122"/>
        <source>号码减一</source>
        <translation>Number down</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="124"/>
        <location filename="../transfer_page.cpp" line="341"/>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="125"/>
        <location filename="../transfer_page.cpp" line="346"/>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="358"/>
        <source>号码：%1</source>
        <translation>Shirt number: %1</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="105"/>
        <source>号码 </source>
        <translation>No. </translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="281"/>
        <source>转会</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="120"/>
        <location filename="../transfer_page.cpp" line="363"/>
        <source>号码</source>
        <translation>Shirt number</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="27"/>
        <source>球队人数已达最大值</source>
        <translation>The club is full</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="29"/>
        <source>到达顶端</source>
        <translation>Already at the top</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="31"/>
        <source>到达底端</source>
        <translation>Already at the bottom</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="33"/>
        <source>所选球队不是俱乐部</source>
        <translation>The chosen team is not a club</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="35"/>
        <source>所选位置没有球员</source>
        <translation>No player in the chosen slot</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="39"/>
        <source>转出球队与转入球队相同</source>
        <translation>Both sides are the same club</translation>
    </message>
</context>
<context>
    <name>ErrorText</name>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>No such file or folder</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>不允许此操作</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>No space left on the disk</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>The file system is read-only</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>It is a folder</translation>
    </message>
    <message>
        <source>路径中的一部分不是文件夹</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>The file exists</translation>
    </message>
    <message>
        <source>读写出错</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>文件正被其他程序使用</source>
        <translation>The file is in use by another program</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>符号链接层数太多</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>系统错误 %1</source>
        <translation>System error %1</translation>
    </message>
    <message>
        <source>这是一个管道，不是普通文件</source>
        <translation>It is a pipe, not a regular file</translation>
    </message>
    <message>
        <source>这是一个设备，不是普通文件</source>
        <translation>It is a device, not a regular file</translation>
    </message>
    <message>
        <source>这是一个套接字，不是普通文件</source>
        <translation>It is a socket, not a regular file</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>It is not a regular file</translation>
    </message>
    <message>
        <source>它就是输入文件 %1</source>
        <translation>It is the input file %1</translation>
    </message>
    <message>
        <source>文件含有 NUL 字节，不是文本文件</source>
        <translation>It holds NUL bytes, so it is not a text file</translation>
    </message>
    <message>
        <source>文件有 %1 字节，超过了上限 %2 字节</source>
        <translation>The file has %1 bytes, more than the %2 it may have</translation>
    </message>
    <message>
        <source>文件夹 %1 不存在</source>
        <translation>The folder %1 does not exist</translation>
    </message>
    <message>
        <source>文件被设为只读</source>
        <translation>The file is marked read-only</translation>
    </message>
    <message>
        <source>这是一个符号链接，它指向的文件无法访问：%1</source>
        <translation>It is a symbolic link to a file that cannot be reached: %1</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>无法备份 %1：%2</source>
        <translation>Cannot back up %1: %2</translation>
    </message>
    <message>
        <source>存档应有 %1 字节，这个文件只有 %2 字节</source>
        <translation>A save has %1 bytes; this file has only %2</translation>
    </message>
    <message>
        <source>数据块 B3 的校验和是 %1，但其字节之和是 %2</source>
        <translation>The checksum of block B3 is %1, but its bytes sum to %2</translation>
    </message>
    <message>
        <source>文本超过 %1 行记录</source>
        <translation>the text holds more than %1 records</translation>
    </message>
    <message>
        <source>文本超过 %1 个单元格</source>
        <translation>the text holds more than %1 fields</translation>
    </message>
    <message>
        <source>不以引号开头的单元格中有引号</source>
        <translation>a quote inside a field that does not start with one</translation>
    </message>
    <message>
        <source>带引号的单元格没有结束的引号</source>
        <translation>a quoted field is not closed</translation>
    </message>
    <message>
        <source>单元格的结束引号后还有文字</source>
        <translation>text after the closing quote of a field</translation>
    </message>
    <message>
        <source>%1 超出可存储的范围 %2~%3：按字段宽度取模存储，读回为 %4</source>
        <translation>%1 is outside the storable range %2~%3: stored modulo the field&apos;s width, it reads back as %4</translation>
    </message>
    <message>
        <source>%1 超出建议的范围 %2~%3</source>
        <translation>%1 is outside the advised range %2~%3</translation>
    </message>
    <message>
        <source>文件超过 %1 字节，比任何导出的文件都大</source>
        <translation>the file holds more than %1 bytes, more than any export</translation>
    </message>
    <message>
        <source>文件以 UTF-8 字节顺序标记开头，内容却不是有效的 UTF-8</source>
        <translation>the file starts with a UTF-8 byte-order mark but is not valid UTF-8</translation>
    </message>
    <message>
        <source>文本第 %1 行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>文件是空的，需要一行表头</source>
        <translation>the file is empty; a header row is required</translation>
    </message>
    <message>
        <source>第 %1 列与第 %2 列同名</source>
        <translation>column %1 repeats column %2</translation>
    </message>
    <message>
        <source>没有名为“%1”的列（zud4 fields 列出所有列名）</source>
        <translation>unknown column “%1” (zud4 fields lists the column names)</translation>
    </message>
    <message>
        <source>表头没有“number”列</source>
        <translation>the header has no column “number”</translation>
    </message>
    <message>
        <source>此行有 %1 个单元格，表头有 %2 个</source>
        <translation>the row has %1 cells, the header %2</translation>
    </message>
    <message>
        <source>没有编号为 %1 的球员（球员编号为 %2~%3 和 0~%4）</source>
        <translation>there is no player %1 (players are %2~%3 and 0~%4)</translation>
    </message>
    <message>
        <source>球员 %1 也在第 %2 行</source>
        <translation>player %1 is on row %2 too</translation>
    </message>
    <message>
        <source>文件不是 UTF-8，已按代码页 936 读取</source>
        <translation>the file is not UTF-8; it was read as code page 936</translation>
    </message>
    <message>
        <source>“%1”是电子表格把存储的“%2”当作数字显示的样子，存储的文字不变</source>
        <translation>“%1” is how a spreadsheet shows the stored “%2” as a number; the stored text stays</translation>
    </message>
    <message>
        <source>“%1”像是数字；如果是电子表格把文字变成了它，原来的文字已经丢失：按所给的存储</source>
        <translation>“%1” looks like a number; if a spreadsheet turned a text into it, the text is lost: stored as given</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>列 %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
