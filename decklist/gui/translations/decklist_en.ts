<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Decklist</name>
    <message>
        <source>Tunelet助手</source>
        <translation>Tunelet Assistant</translation>
    </message>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>歌曲名称</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>艺术家</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>专辑</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>比特率</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source> 文件</source>
        <translation> file</translation>
    </message>
    <message>
        <source>找不到源文件。</source>
        <translation>The source file cannot be found.</translation>
    </message>
    <message>
        <source>目标位置不存在，播放器可能已被拔出。</source>
        <translation>The destination does not exist; the player may have been unplugged.</translation>
    </message>
    <message>
        <source>磁盘空间不足。</source>
        <translation>There is not enough space on the disk.</translation>
    </message>
    <message>
        <source>拒绝访问源文件。</source>
        <translation>Access to the source file was denied.</translation>
    </message>
    <message>
        <source>拒绝访问目标位置。</source>
        <translation>Access to the destination was denied.</translation>
    </message>
    <message>
        <source>磁盘处于写保护状态。</source>
        <translation>The disk is write-protected.</translation>
    </message>
    <message>
        <source>设备出错，可能已被移除。</source>
        <translation>The device failed; it may have been removed.</translation>
    </message>
    <message>
        <source>设备已被移除。</source>
        <translation>The device has been removed.</translation>
    </message>
    <message>
        <source>目标是一个文件夹。</source>
        <translation>The destination is a folder.</translation>
    </message>
    <message>
        <source>源不是一个普通文件。</source>
        <translation>The source is not a regular file.</translation>
    </message>
    <message>
        <source>源文件在复制过程中被改动。</source>
        <translation>The source file changed while it was copied.</translation>
    </message>
    <message>
        <source>目标不是一个普通文件。</source>
        <translation>The destination is not a regular file.</translation>
    </message>
    <message>
        <source>目标位于播放器之外。</source>
        <translation>The destination lies outside the player.</translation>
    </message>
    <message>
        <source>文件名太长。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>确认创建文件夹</source>
        <translation>Confirm Folder Creation</translation>
    </message>
    <message>
        <source>目标文件夹“%1”不存在。
是否创建该文件夹？</source>
        <translation>The destination folder “%1” does not exist.
Do you want to create it?</translation>
    </message>
    <message>
        <source>确认文件替换</source>
        <translation>Confirm File Replace</translation>
    </message>
    <message>
        <source>此文件夹已经包含一个名为“%1”的文件。
是否用新文件替换它？</source>
        <translation>This folder already contains a file named “%1”.
Do you want to replace it with the new file?</translation>
    </message>
    <message>
        <source>从：%1
到：%2</source>
        <translation>From: %1
To: %2</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>从  </source>
        <translation>From  </translation>
    </message>
    <message>
        <source>  到  </source>
        <translation>  to  </translation>
    </message>
    <message>
        <source>无法复制“%1”：%2</source>
        <translation>Cannot copy “%1”: %2</translation>
    </message>
    <message>
        <source>复制文件时出错</source>
        <translation>Error Copying File</translation>
    </message>
    <message>
        <source>文件或播放器是只读的。</source>
        <translation>The file or the player is read-only.</translation>
    </message>
    <message>
        <source>设备上没有空间。</source>
        <translation>There is no space left on the device.</translation>
    </message>
    <message>
        <source>输入/输出错误。</source>
        <translation>Input/output error.</translation>
    </message>
    <message>
        <source>播放器或文件所在的文件夹已不在。</source>
        <translation>The player, or the folder of the file, is gone.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>已用 %1（音乐 %2），可用 %3，共 %4</source>
        <translation>Used %1 (music %2), free %3, total %4</translation>
    </message>
    <message>
        <source>清除无效条目</source>
        <translation>Remove Missing Entries</translation>
    </message>
    <message>
        <source>列表“%1”中没有无效条目。</source>
        <translation>List “%1” has no entries whose file is missing.</translation>
    </message>
    <message>
        <source>列表“%1”中有 %2 个条目的文件已不在播放器上。
要把这些条目从列表中清除吗？</source>
        <translation>In list “%1”, the files of %2 entries are no longer on the player.
Remove these entries from the list?</translation>
    </message>
    <message>
        <source>无法读取播放器：%1</source>
        <translation>Cannot read the player: %1</translation>
    </message>
    <message>
        <source>音乐文件夹“%1”是指向播放器之外的链接，其中的文件不在播放器上。</source>
        <translation>The music folder “%1” is a link that leads off the player; the files in it are not on the player.</translation>
    </message>
    <message>
        <source>无法读取文件夹“%1”：%2</source>
        <translation>Cannot read the folder “%1”: %2</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>列表%1的文件无法读取，不知其中列有哪些音乐，因此这里不列出任何文件。</source>
        <translation>The file of list %1 cannot be read, so which music it lists is unknown; no file is listed here.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>音乐文件夹中的音乐都已加入列表。</source>
        <translation>All the music in the music folder is in a list.</translation>
    </message>
    <message>
        <source>音乐文件夹中有 %1 个文件未加入任何列表，共 %2。</source>
        <translation>%1 files in the music folder are in no list, %2 in all.</translation>
    </message>
    <message>
        <source>已加入列表</source>
        <translation>Now in a list</translation>
    </message>
    <message>
        <source>有列表的文件无法读取，它可能列有此文件</source>
        <translation>A list’s file cannot be read; it may list this file</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>不在播放器上</source>
        <translation>Not on the player</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>……另有 %1 个文件</source>
        <translation>… and %1 more files</translation>
    </message>
    <message>
        <source>以下文件未删除：
</source>
        <translation>These files were not deleted:
</translation>
    </message>
    <message>
        <source>播放列表管理</source>
        <translation>Playlist manager</translation>
    </message>
    <message>
        <source>创建失败</source>
        <translation>Cannot Create</translation>
    </message>
    <message>
        <source>相同名称的列表文件已经存在！</source>
        <translation>A list file of the same name already exists!</translation>
    </message>
    <message>
        <source>导入播放列表</source>
        <translation>Import Playlist</translation>
    </message>
    <message>
        <source>列表名不能为空，不能以空格或句点结尾，也不能包含下列字符：\ / : * ? &quot; &lt; &gt; |</source>
        <translation>A list name cannot be empty, cannot end with a space or a full stop, and cannot contain any of these characters: \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>正在传送音乐</source>
        <translation>Sending Music</translation>
    </message>
    <message>
        <source>传送结果</source>
        <translation>Sending Result</translation>
    </message>
    <message>
        <source>传送失败</source>
        <translation>Sending Failed</translation>
    </message>
    <message>
        <source>播放列表 (*.m3u *.m3u8 *.pls *.xspf);;所有文件 (*)</source>
        <translation>Playlists (*.m3u *.m3u8 *.pls *.xspf);;All files (*)</translation>
    </message>
    <message>
        <source>正在导入播放列表</source>
        <translation>Importing Playlist</translation>
    </message>
    <message>
        <source>导入结果</source>
        <translation>Import Result</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Import Failed</translation>
    </message>
    <message>
        <source>导出播放列表</source>
        <translation>Export Playlist</translation>
    </message>
    <message>
        <source>播放列表 (*.m3u8)</source>
        <translation>Playlists (*.m3u8)</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <source>无法写入“%1”。</source>
        <translation>Cannot write “%1”.</translation>
    </message>
    <message>
        <source>第 %1 首，共 %2 首</source>
        <translation>Track %1 of %2</translation>
    </message>
    <message>
        <source>&#x3000;剩余约 %1 分 %2 秒</source>
        <translation>   about %1 min %2 s left</translation>
    </message>
    <message>
        <source>&#x3000;剩余约 %1 秒</source>
        <translation>   about %1 s left</translation>
    </message>
    <message>
        <source>原文件名含有播放器不能使用的字符，在播放器上名为“%1”</source>
        <translation>The original name has characters the player cannot use; on the player it is named “%1”</translation>
    </message>
    <message>
        <source>原文件名太长，在播放器上名为“%1”</source>
        <translation>The original name is too long for the player; on the player it is named “%1”</translation>
    </message>
    <message>
        <source>无法读取原文件</source>
        <translation>The original file cannot be read</translation>
    </message>
    <message>
        <source>不是播放器能播放或能转换的音乐文件</source>
        <translation>Not music that the player plays or that can be converted</translation>
    </message>
    <message>
        <source>无法写入播放器：</source>
        <translation>Cannot write on the player: </translation>
    </message>
    <message>
        <source>无法写入播放器</source>
        <translation>Cannot write on the player</translation>
    </message>
    <message>
        <source>播放器上的这个位置通向播放器以外，未写入</source>
        <translation>This place on the player leads off the player; nothing was written</translation>
    </message>
    <message>
        <source>转换后的文件无法写入标签，已放弃</source>
        <translation>The converted file could not take its tags; it was given up</translation>
    </message>
    <message>
        <source>与本批中前面的文件相同，已跳过</source>
        <translation>The same file comes earlier in this batch; skipped</translation>
    </message>
    <message>
        <source>播放器已满，另有 %1 个文件未添加。</source>
        <translation>The player is full; %1 more files were not added.</translation>
    </message>
    <message>
        <source>未替换播放器上的同名文件，已跳过</source>
        <translation>The file of the same name on the player was not replaced; skipped</translation>
    </message>
    <message>
        <source>列表中已有此曲目，已跳过</source>
        <translation>The list already holds this track; skipped</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>失败：</source>
        <translation>Failed: </translation>
    </message>
    <message>
        <source>无法识别的文字</source>
        <translation>unreadable text</translation>
    </message>
    <message>
        <source>无效的地址</source>
        <translation>invalid address</translation>
    </message>
    <message>
        <source>没有文件位置</source>
        <translation>no file location</translation>
    </message>
    <message>
        <source>不是本机文件</source>
        <translation>not a file on this computer</translation>
    </message>
    <message>
        <source>未知的驱动器</source>
        <translation>unknown drive</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>File missing</translation>
    </message>
    <message>
        <source>无法访问</source>
        <translation>inaccessible</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>已添加 %1 首：复制 %2 首，转换 %3 首，播放器上已有 %4 首。</source>
        <translation>Added %1 tracks: %2 copied, %3 converted, %4 already on the player.</translation>
    </message>
    <message>
        <source>传送已取消。</source>
        <translation>Sending was cancelled.</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>列表“%1”：</source>
        <translation>List “%1”: </translation>
    </message>
    <message>
        <source>新列表未保留。</source>
        <translation>The new list was not kept.</translation>
    </message>
    <message>
        <source>第 %1 行 %2：%3</source>
        <translation>Line %1 %2: %3</translation>
    </message>
    <message>
        <source>播放器空间不足：这些音乐约需 %1，播放器只剩 %2。</source>
        <translation>Not enough space on the player: this music needs about %1, the player has only %2 left.</translation>
    </message>
    <message>
        <source>无法得知播放器的剩余空间。</source>
        <translation>The free space of the player cannot be found out.</translation>
    </message>
    <message>
        <source>请连接好您的Korvex Tunelet设备！</source>
        <translation>Please connect your Korvex Tunelet device!</translation>
    </message>
    <message>
        <source>目标列表已不存在。</source>
        <translation>The target list no longer exists.</translation>
    </message>
    <message>
        <source>无法读取这个播放列表文件。</source>
        <translation>This playlist file cannot be read.</translation>
    </message>
    <message>
        <source>这个名称不能用作播放器上的列表名。</source>
        <translation>This name cannot be used as a list name on the player.</translation>
    </message>
    <message>
        <source>无法在播放器上创建新列表。</source>
        <translation>The new list cannot be created on the player.</translation>
    </message>
    <message>
        <source>导入已取消。</source>
        <translation>The import was cancelled.</translation>
    </message>
    <message>
        <source>添加列表</source>
        <translation>Add to List</translation>
    </message>
    <message>
        <source>将文件</source>
        <translation>Add the file</translation>
    </message>
    <message>
        <source>添加到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>播放器上的部分文件变动未能跟踪，请检查播放列表。</source>
        <translation>Some changes of files on the player could not be followed; please check the playlists.</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>以下文件的新名称含有播放列表无法保存的字符，列表中仍保留原来的名称：
</source>
        <translation>The new names of these files have characters a playlist cannot hold; the lists keep the old names:
</translation>
    </message>
    <message>
        <source>
列表文件%1的名称含有播放器的代码页无法表示的字符，不显示为列表；其中列出的音乐算作已加入列表。</source>
        <translation>
The name of the list file %1 has characters the player&apos;s code page cannot hold; it is not shown as a list, and the music it names counts as listed.</translation>
    </message>
</context>
<context>
    <name>decklist::core::TrackModel</name>
    <message>
        <source>文件不存在</source>
        <translation>File missing</translation>
    </message>
</context>
<context>
    <name>decklist::core::UnlistedMusicModel</name>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>decklist::gui::BatchLyricsWindow</name>
    <message>
        <source>下载歌词</source>
        <translation>Download lyrics</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>正在下载歌词：第 %1 首，共 %2 首</source>
        <translation>Downloading lyrics: track %1 of %2</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>已保存 %1 首，跳过 %2 首（已有歌词），未找到 %3 首，失败 %4 首。</source>
        <translation>%1 saved, %2 skipped (lyrics there), %3 not found, %4 failed.</translation>
    </message>
    <message>
        <source>
已取消：%1 首未下载。</source>
        <translation>
Cancelled: %1 not downloaded.</translation>
    </message>
</context>
<context>
    <name>decklist::gui::CapacityBar</name>
    <message>
        <source>
深蓝：音乐&#x3000;浅蓝：其他文件&#x3000;灰色：可用空间</source>
        <translation>
Dark blue: music   light blue: other files   grey: free space</translation>
    </message>
</context>
<context>
    <name>decklist::gui::SendProgressWindow</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在取消……</source>
        <translation>Cancelling…</translation>
    </message>
</context>
<context>
    <name>decklist::gui::SendSummaryDialog</name>
    <message>
        <source>以下条目没有加入列表，或在播放器上另有名称：</source>
        <translation>These entries were not added to the list, or have another name on the player:</translation>
    </message>
</context>
<context>
    <name>decklist::gui::SettingsWindow</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>Ogg Vorbis</source>
        <translation>Ogg Vorbis</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>隐藏到通知区域</source>
        <translation>Hide in the notification area</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>转换格式：</source>
        <translation>Conversion format:</translation>
    </message>
    <message>
        <source>转换质量：</source>
        <translation>Conversion quality:</translation>
    </message>
    <message>
        <source>歌词服务器：</source>
        <translation>Lyrics server:</translation>
    </message>
    <message>
        <source>引用页地址：</source>
        <translation>Referring page:</translation>
    </message>
    <message>
        <source>歌词等待时间：</source>
        <translation>Lyrics time-out:</translation>
    </message>
    <message>
        <source>关闭主界面时：</source>
        <translation>Closing the main window:</translation>
    </message>
    <message>
        <source>界面语言：</source>
        <translation>Interface language:</translation>
    </message>
    <message>
        <source>界面语言在下次启动时生效。没有通知区域时，关闭主界面总是退出程序。</source>
        <translation>The interface language applies from the next start. Without a notification area, closing the main window always quits the program.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>质量 %1</source>
        <translation>Quality %1</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>由环境变量 %1 决定</source>
        <translation>Set by the environment variable %1</translation>
    </message>
    <message>
        <source>设置无法保存到 %1。</source>
        <translation>The settings cannot be saved to %1.</translation>
    </message>
</context>
<context>
    <name>decklist::gui::TAboutMe</name>
    <message>
        <source>关于作者;</source>
        <translation>About the authors</translation>
    </message>
    <message>
        <source>作者：Decklist 开发组</source>
        <translation>Authors: the Decklist developers</translation>
    </message>
    <message>
        <source>即时通讯：Decklist 开发组（不公开号码）</source>
        <translation>Instant messaging: the Decklist developers (number not published)</translation>
    </message>
    <message>
        <source>邮箱：decklist@example.org</source>
        <translation>Mail: decklist@example.org</translation>
    </message>
    <message>
        <source>感谢歌词服务网站提供歌词搜索</source>
        <translation>Thanks to the lyrics service for its lyrics search</translation>
    </message>
    <message>
        <source>感谢每一位使用和测试本软件的朋友！</source>
        <translation>Thanks to everyone who uses and tests this program!</translation>
    </message>
    <message>
        <source>软件版本:1.0.1.2</source>
        <translation>Version: 1.0.1.2</translation>
    </message>
</context>
<context>
    <name>decklist::gui::TFrm_SetTitle</name>
    <message>
        <source>列表编辑</source>
        <translation>Edit List</translation>
    </message>
    <message>
        <source>请输入列表名称：</source>
        <translation>Enter the list name:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>decklist::gui::TFrm_TrackMeta</name>
    <message>
        <source>查看音乐文件信息</source>
        <translation>Music File Information</translation>
    </message>
    <message>
        <source>歌曲标题:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>艺术家:</source>
        <translation>Artist:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>专辑</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>曲目</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>比特率</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>采样率</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>声道</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>修改没有写入文件：
</source>
        <translation>The changes were not written to the file:
</translation>
    </message>
    <message>
        <source>文件在读取之后被改动或替换了。</source>
        <translation>The file was changed or replaced after it was read.</translation>
    </message>
    <message>
        <source>有一项文字太长，文件里放不下。</source>
        <translation>One of the texts is too long for the file to hold.</translation>
    </message>
    <message>
        <source>

该文件是指向播放器以外位置的链接。</source>
        <translation>

The file is a link to a place outside the player.</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Attention</translation>
    </message>
</context>
<context>
    <name>decklist::gui::TLyricForm</name>
    <message>
        <source>歌词自动下载</source>
        <translation>Lyrics Download</translation>
    </message>
    <message>
        <source>歌词查询系统</source>
        <translation>Lyrics search</translation>
    </message>
    <message>
        <source>歌曲标题：</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>艺术家：</source>
        <translation>Artist:</translation>
    </message>
    <message>
        <source>搜索歌词</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>歌曲名称</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>艺术家</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>专集</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>保存到：</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存歌词</source>
        <translation>Save Lyrics</translation>
    </message>
    <message>
        <source>搜索中...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>重新搜索</source>
        <translation>Search Again</translation>
    </message>
    <message>
        <source>当前网络出现故障</source>
        <translation>The network is not working</translation>
    </message>
    <message>
        <source><byte value="xd"/>
XML解析出错，请将此问题报告给我们。<byte value="xd"/>
</source>
        <translation><byte value="xd"/>
The XML reply could not be read; please report this problem to us.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>下载失败</source>
        <translation>Download Failed</translation>
    </message>
    <message>
        <source><byte value="xd"/>
可能是此歌词文件已经被删除或者网络不通。<byte value="xd"/>
</source>
        <translation><byte value="xd"/>
The lyrics file may have been deleted, or the network is down.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>歌词文件是指向播放器以外位置的链接，歌词没有保存。</source>
        <translation>The lyrics file is a link to a place outside the player; the lyrics were not saved.</translation>
    </message>
</context>
<context>
    <name>decklist::gui::Tfrm_Main</name>
    <message>
        <source>安全移除播放器</source>
        <translation>Safely Remove Player</translation>
    </message>
    <message>
        <source>所有列表已保存，现在可以拔出播放器了。</source>
        <translation>Every list is saved. You can pull out the player now.</translation>
    </message>
    <message>
        <source>所有列表已保存，播放器已卸载，现在可以拔出了。</source>
        <translation>Every list is saved and the player is unmounted. You can pull it out now.</translation>
    </message>
    <message>
        <source>播放器正被其他程序使用，暂时不能移除。请关闭该程序后再试。
%1</source>
        <translation>Another program is using the player, so it cannot be removed now. Close that program and try again.
%1</translation>
    </message>
    <message>
        <source>系统中没有 UDisks2 服务，无法安全移除播放器。什么也没有做。</source>
        <translation>This system has no UDisks2 service, so the player cannot be removed safely. Nothing was done.</translation>
    </message>
    <message>
        <source>播放器不是可移除的磁盘卷，无法安全移除。什么也没有做。</source>
        <translation>The player is not a removable volume and cannot be removed safely. Nothing was done.</translation>
    </message>
    <message>
        <source>以下列表无法保存，播放器没有移除：
%1</source>
        <translation>These lists could not be saved; the player was not removed:
%1</translation>
    </message>
    <message>
        <source>播放器无法移除，仍保持连接。
%1</source>
        <translation>The player could not be removed and stays connected.
%1</translation>
    </message>
    <message>
        <source>Korvex mp3管理主界面 v1.0.1.2</source>
        <translation>Korvex MP3 Manager v1.0.1.2</translation>
    </message>
    <message>
        <source>添加音乐(&amp;A)</source>
        <translation>&amp;Add Music</translation>
    </message>
    <message>
        <source>下载歌词</source>
        <translation>Lyrics</translation>
    </message>
    <message>
        <source>下载歌词(&amp;L)</source>
        <translation>&amp;Lyrics</translation>
    </message>
    <message>
        <source>文件信息</source>
        <translation>File Info</translation>
    </message>
    <message>
        <source>文件信息(&amp;I)</source>
        <translation>File &amp;Info</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>保存列表(&amp;S)</source>
        <translation>&amp;Save List</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>所有R7支持的音乐格式 (*.mp3 *.wma *.wav *.ogg)</source>
        <translation>All music formats the R7 plays (*.mp3 *.wma *.wav *.ogg)</translation>
    </message>
    <message>
        <source>可转换的音乐格式 (*.flac *.m4a *.mp4 *.aac *.opus *.oga *.wv *.ape *.aif *.aiff *.wav *.mp2)</source>
        <translation>Music formats that can be converted (*.flac *.m4a *.mp4 *.aac *.opus *.oga *.wv *.ape *.aif *.aiff *.wav *.mp2)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>新建列表</source>
        <translation>New List</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>删除列表</source>
        <translation>Delete List</translation>
    </message>
    <message>
        <source>导入播放列表…</source>
        <translation>Import Playlist…</translation>
    </message>
    <message>
        <source>导出播放列表…</source>
        <translation>Export Playlist…</translation>
    </message>
    <message>
        <source>清除无效条目</source>
        <translation>Remove Missing Entries</translation>
    </message>
    <message>
        <source>未加入列表的音乐…</source>
        <translation>Music in No List…</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>显示主界面</source>
        <translation>Show Main Window</translation>
    </message>
    <message>
        <source>关于...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Tunelet助手</source>
        <translation>Tunelet Assistant</translation>
    </message>
    <message>
        <source>列表“%1”保存失败！
</source>
        <translation>List “%1” could not be saved!
</translation>
    </message>
    <message>
        <source>列表文件是指向播放器以外位置的链接，不能写入。</source>
        <translation>The list file is a link to a place outside the player and cannot be written.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save Failed</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>列表“%1”无法读取：文件过大，或有过长的行。
此列表显示为空，也不会被保存。</source>
        <translation>List “%1” cannot be read: the file is too large or has a line that is too long.
The list shows empty and will not be saved.</translation>
    </message>
    <message>
        <source>Korvex Tunelet成功连接！</source>
        <translation>Korvex Tunelet connected!</translation>
    </message>
    <message>
        <source>您的Tunelet已从机器上拔出！</source>
        <translation>Your Tunelet has been unplugged from the computer!</translation>
    </message>
    <message>
        <source>正在向播放器传送音乐。退出将停止传送：已完成的音乐保留在列表中，未完成的不会留在播放器上。
确定要退出吗？</source>
        <translation>Music is being sent to the player. Quitting stops the sending: the music already sent stays in the list, the rest does not stay on the player.
Do you really want to quit?</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>请连接好您的Korvex Tunelet设备！</source>
        <translation>Please connect your Korvex Tunelet device!</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>排序方式(&amp;S)</source>
        <translation>&amp;Sort by</translation>
    </message>
    <message>
        <source>%1（升序）</source>
        <translation>%1 (ascending)</translation>
    </message>
    <message>
        <source>%1（降序）</source>
        <translation>%1 (descending)</translation>
    </message>
    <message>
        <source>添加到列表(&amp;L)</source>
        <translation>Add to &amp;list</translation>
    </message>
    <message>
        <source>下载本列表的歌词</source>
        <translation>Download lyrics for this list</translation>
    </message>
    <message>
        <source>筛选：歌曲名称、艺术家、专辑、文件名或拼音首字母</source>
        <translation>Filter: title, artist, album, file name or pinyin initials</translation>
    </message>
    <message>
        <source>上移选中的歌曲</source>
        <translation>Move the selected tracks up</translation>
    </message>
    <message>
        <source>下移选中的歌曲</source>
        <translation>Move the selected tracks down</translation>
    </message>
    <message>
        <source>列表文件%1的名称含有播放器的代码页无法表示的字符，因此不显示为列表。
其中列出的音乐仍算已加入列表，不会作为未加入列表的音乐删除。请在电脑上给它改名。</source>
        <translation>The name of the list file %1 has characters the player&apos;s code page cannot hold, so it is not shown as a list.
The music it names still counts as listed and is never deleted as music in no list. Rename it on the computer.</translation>
    </message>
    <message>
        <source>列表文件在读取之后被其他程序改写过，为免丢失其改动，没有覆盖它。</source>
        <translation>Another program wrote the list file after it was read; it was not written over, so that those changes are not lost.</translation>
    </message>
    <message>
        <source>另一个程序（其他用户或会话的Decklist或deckctl）正在写入此播放器的列表。
被它改动过的列表不会被覆盖，保存时会提示。</source>
        <translation>Another program (Decklist or deckctl of another user or session) is writing the lists of this player.
Lists it changed are never written over; a save tells you so.</translation>
    </message>
</context>
<context>
    <name>decklist::gui::UnlistedMusicWindow</name>
    <message>
        <source>未加入列表的音乐</source>
        <translation>Music in No List</translation>
    </message>
    <message>
        <source>添加到列表…</source>
        <translation>Add to List…</translation>
    </message>
    <message>
        <source>从播放器删除</source>
        <translation>Delete from Player</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>没有连接播放器。</source>
        <translation>No player is connected.</translation>
    </message>
    <message>
        <source>正在检查播放器……</source>
        <translation>Checking the player…</translation>
    </message>
    <message>
        <source>
无法读取文件夹“%1”，其中的文件未列出。</source>
        <translation>
The folder “%1” cannot be read; its files are not listed.</translation>
    </message>
    <message>
        <source>（没有列表）</source>
        <translation>(no list)</translation>
    </message>
    <message>
        <source>添加到列表</source>
        <translation>Add to List</translation>
    </message>
    <message>
        <source>有 %1 个文件未能加入列表。
列表只收 MP3、WMA 和 OGG 文件，文件名中也不能有列表无法保存的字符。</source>
        <translation>%1 files could not be added to the list.
A list takes only MP3, WMA and OGG files, with no characters in their names that a list cannot hold.</translation>
    </message>
    <message>
        <source>确定要从播放器删除选中的 %1 个文件（共 %2）吗？
删除后无法恢复。</source>
        <translation>Delete the %1 selected files (%2 in all) from the player?
They cannot be restored.</translation>
    </message>
</context>
</TS>
