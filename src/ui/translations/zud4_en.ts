<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DialogService</name>
    <message>
        <location filename="../dialog_service.cpp" line="85"/>
        <source>%1 已修改。是否保存修改?</source>
        <translation>%1 has been modified. Save the changes?</translation>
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
        <location filename="../form1.cpp" line="50"/>
        <source>Zud4存档文件|*.*</source>
        <translation>Zud4 save files|*.*</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="51"/>
        <source>ini文件|*.ini</source>
        <translation>ini files|*.ini</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="52"/>
        <source>源文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="247"/>
        <source>球员</source>
        <translation>Players</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="248"/>
        <source>转会</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="249"/>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="230"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="53"/>
        <source>CSV文件|*.csv</source>
        <translation>CSV files|*.csv</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="231"/>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="232"/>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="233"/>
        <source>另存为(&amp;S)</source>
        <translation>&amp;Save as</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="234"/>
        <source>最近打开的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>备份</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>不备份</source>
        <translation>No backup</translation>
    </message>
    <message>
        <source>单个备份 (NAME.bak)</source>
        <translation>Simple backup (NAME.bak)</translation>
    </message>
    <message>
        <source>编号备份 (NAME.bak.~N~)</source>
        <translation>Numbered backups (NAME.bak.~N~)</translation>
    </message>
    <message>
        <source>已有编号备份时编号，否则单个</source>
        <translation>Numbered if numbered backups exist, else simple</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="235"/>
        <source>退出(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="236"/>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="237"/>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="238"/>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="239"/>
        <source>名单...</source>
        <translation>Name list...</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="240"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="241"/>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="242"/>
        <source>导出CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="243"/>
        <source>导入CSV…</source>
        <translation>Import CSV…</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="244"/>
        <source>比较…</source>
        <translation>Compare…</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="245"/>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="246"/>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="250"/>
        <source>球员总表</source>
        <translation>All players</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="325"/>
        <source>未找到附属文件</source>
        <translation>No side files found</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="325"/>
        <source>已读取: %1</source>
        <translation>Read: %1</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="327"/>
        <source>  (未找到 zud4.ini, 国家队名称显示为 error)</source>
        <translation>  (zud4.ini not found: national teams read &quot;error&quot;)</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="335"/>
        <location filename="../form1.cpp" line="407"/>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="342"/>
        <source>另存为失败</source>
        <translation>Save as failed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="582"/>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="639"/>
        <source>导入名单</source>
        <translation>Import name list</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="640"/>
        <source>Success!</source>
        <translation>Success!</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="654"/>
        <source>第 %1 行</source>
        <translation>row %1</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="657"/>
        <source>列 %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="666"/>
        <source>导出CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="673"/>
        <source>导出CSV失败</source>
        <translation>CSV export failed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="679"/>
        <location filename="../form1.cpp" line="706"/>
        <source>导入CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="685"/>
        <location filename="../form1.cpp" line="691"/>
        <source>CSV文件未导入, 存档没有改动</source>
        <translation>The CSV file was not imported; the save is unchanged</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="708"/>
        <source>CSV已导入: 没有改动</source>
        <translation>CSV imported: nothing changed</translation>
    </message>
    <message>
        <location filename="../form1.cpp" line="709"/>
        <source>CSV已导入: %1 名球员, %2 项改动</source>
        <translation>CSV imported: %1 players, %2 fields changed</translation>
    </message>
</context>
<context>
    <name>zud4::ui::CompareDialog</name>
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
</context>
<context>
    <name>zud4::ui::PlayerGridPage</name>
    <message>
        <location filename="../player_grid_page.cpp" line="105"/>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="106"/>
        <source>复制（含表头）</source>
        <translation>Copy with header</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="109"/>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="144"/>
        <source>姓名或编号</source>
        <translation>Name or number</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="146"/>
        <location filename="../player_grid_page.cpp" line="247"/>
        <source>姓名或编号, 或筛选式, 例如 速度&gt;=90 and club=64</source>
        <translation>Name or number, or a filter such as speed&gt;=90 and club=64</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="175"/>
        <source>添加条件</source>
        <translation>Add condition</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="179"/>
        <source>清除条件</source>
        <translation>Clear conditions</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="203"/>
        <source>全部球队</source>
        <translation>All teams</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="206"/>
        <source>国家队</source>
        <translation>National team</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="206"/>
        <source>俱乐部</source>
        <translation>Club</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="207"/>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="232"/>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="237"/>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="261"/>
        <source>筛选式</source>
        <translation>Filter expression</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="289"/>
        <source>筛选式不完整</source>
        <translation>the filter is incomplete</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="292"/>
        <source>此处不应出现 &quot;%1&quot;</source>
        <translation>&quot;%1&quot; does not belong here</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="295"/>
        <source>未知字段 &quot;%1&quot;</source>
        <translation>unknown field &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="298"/>
        <source>&quot;%1&quot; 后缺少比较符</source>
        <translation>an operator is missing after &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="301"/>
        <source>&quot;%1&quot; 不是有效的数字或范围</source>
        <translation>&quot;%1&quot; is no valid number or range</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="304"/>
        <source>比较符 &quot;%1&quot; 不适用于该字段</source>
        <translation>the operator &quot;%1&quot; does not apply to this field</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="307"/>
        <source>&quot;%1&quot; 不是球队</source>
        <translation>&quot;%1&quot; is no team</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="310"/>
        <source>&quot;%1&quot; 不是该字段的选项</source>
        <translation>&quot;%1&quot; is no item of this field</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="313"/>
        <source>括号未闭合</source>
        <translation>unclosed parenthesis</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="316"/>
        <source>引号未闭合</source>
        <translation>unclosed quote</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="319"/>
        <source>第 %1 个字符: %2</source>
        <translation>character %1: %2</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="329"/>
        <source>%1 / %2 名球员</source>
        <translation>%1 / %2 players</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="396"/>
        <source>粘贴的内容有误，没有存入任何数据。</source>
        <translation>The pasted text has an error; nothing was stored.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="407"/>
        <source>请先选择粘贴的起始单元格。</source>
        <translation>First select the cell to paste into.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="433"/>
        <source>第 %1 行超出了表格的最后一行。</source>
        <translation>Line %1 is beyond the last row of the table.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="438"/>
        <source>第 %1 行第 %2 列没有表头。</source>
        <translation>Line %1, column %2 has no header.</translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="443"/>
        <source>第 %1 行第 %2 列超出了表格的最后一列。</source>
        <translation>Line %1, column %2 is beyond the last column of the table.</translation>
    </message>
    <message numerus="yes">
        <location filename="../player_grid_page.cpp" line="456"/>
        <source>粘贴 %n 个单元格</source>
        <translation>
            <numerusform>Paste %n cell</numerusform>
            <numerusform>Paste %n cells</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../player_grid_page.cpp" line="465"/>
        <source>第 %1 行（球员 %2 %3）“%4”列：%5</source>
        <translation>Line %1 (player %2 %3), column “%4”: %5</translation>
    </message>
</context>
<context>
    <name>zud4::ui::PlayerPage</name>
    <message>
        <location filename="../player_page.cpp" line="59"/>
        <source>查找球员</source>
        <translation>Find player</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="61"/>
        <source>文件未打开</source>
        <translation>No file open</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="63"/>
        <source>姓名 </source>
        <translation>Name </translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="64"/>
        <source>背名 </source>
        <translation>Shirt </translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="65"/>
        <source>技术参数</source>
        <translation>Skills</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="66"/>
        <source>容貌属性</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="155"/>
        <source>
将存为 %1</source>
        <translation>
will be stored as %1</translation>
    </message>
    <message>
        <location filename="../player_page.cpp" line="383"/>
        <source>修改球员</source>
        <translation>Edit player</translation>
    </message>
</context>
<context>
    <name>zud4::ui::PlayerTableModel</name>
    <message>
        <location filename="../player_table_model.cpp" line="68"/>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="70"/>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="72"/>
        <source>球衣名</source>
        <translation>Shirt name</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="74"/>
        <source>俱乐部</source>
        <translation>Club</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="76"/>
        <source>国家队</source>
        <translation>National team</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="235"/>
        <source>修改 %1 的%2</source>
        <translation>Edit %2 of %1</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="237"/>
        <source>“%1”列不能存入“%2”：%3</source>
        <translation>Column “%1” cannot store “%2”: %3</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="258"/>
        <source>此列不能修改</source>
        <translation>this column cannot be edited</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="270"/>
        <source>“%1”不是此列的选项</source>
        <translation>“%1” is no item of this column</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="271"/>
        <source>“%1”不是整数</source>
        <translation>“%1” is no integer</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="278"/>
        <source>%1 超出可存储的范围 %2~%3</source>
        <translation>%1 is outside the storable range %2~%3</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="284"/>
        <source>%1 不是此列的选项序号（0~%2）</source>
        <translation>%1 is no item number of this column (0~%2)</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="289"/>
        <source>%1 不是 0 或 1</source>
        <translation>%1 is not 0 or 1</translation>
    </message>
    <message>
        <location filename="../player_table_model.cpp" line="303"/>
        <source>超出表格范围</source>
        <translation>outside the table</translation>
    </message>
</context>
<context>
    <name>zud4::ui::SkillRadar</name>
    <message>
        <location filename="../skill_radar.cpp" line="30"/>
        <source>射门</source>
        <translation>Shooting</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="31"/>
        <source>传球</source>
        <translation>Passing</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="32"/>
        <source>盘带</source>
        <translation>Dribbling</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="33"/>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="34"/>
        <source>身体</source>
        <translation>Physical</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="35"/>
        <source>防守</source>
        <translation>Defending</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="36"/>
        <source>定位球</source>
        <translation>Set pieces</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="37"/>
        <source>守门</source>
        <translation>Goalkeeping</translation>
    </message>
    <message>
        <location filename="../skill_radar.cpp" line="77"/>
        <source>技术雷达图</source>
        <translation>Skill radar</translation>
    </message>
</context>
<context>
    <name>zud4::ui::StadiumPage</name>
    <message>
        <location filename="../stadium_page.cpp" line="29"/>
        <source>球场  </source>
        <translation>Stadium  </translation>
    </message>
    <message>
        <location filename="../stadium_page.cpp" line="88"/>
        <source>球场改名</source>
        <translation>Rename stadium</translation>
    </message>
</context>
<context>
    <name>zud4::ui::TransferPage</name>
    <message>
        <location filename="../transfer_page.cpp" line="95"/>
        <source>转出球队   </source>
        <translation>From club   </translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="103"/>
        <source>选择转出球队</source>
        <translation>Choose the club to transfer from</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="108"/>
        <source>转会-&gt;</source>
        <translation>Transfer-&gt;</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="96"/>
        <source>转入球队    </source>
        <translation>To club    </translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="103"/>
        <source>选择转入球队</source>
        <translation>Choose the club to transfer to</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="109"/>
        <location filename="../transfer_page.cpp" line="347"/>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="110"/>
        <location filename="../transfer_page.cpp" line="363"/>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="97"/>
        <source>号码 </source>
        <translation>No. </translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="267"/>
        <source>转会</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <location filename="../transfer_page.cpp" line="381"/>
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
</TS>
