# Writes QelTextDialog.rc and ControlIds.h from the tables below:
#   python3 QelTextDialogRc.py [FOLDER]   (default: the folder of this script)
import os
import sys

LANGS = [("English", "LANG_ENGLISH, SUBLANG_ENGLISH_US", 0, "cp1252"),
         ("Japanese", "LANG_JAPANESE, SUBLANG_DEFAULT", 1, "cp932"),
         ("Chinese, Simplified", "LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED", 2, "cp936")]

CHECK = ('"Button"', "BS_AUTOCHECKBOX | WS_TABSTOP")
EDIT = ('"Edit"', "ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP")
ROEDIT = ('"Edit"', "ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP")
LABEL = ('"Static"', "SS_LEFT | WS_GROUP")
COLOR = ('"Button"', "BS_OWNERDRAW | WS_TABSTOP")
PUSH = ('"Button"', "BS_PUSHBUTTON | WS_TABSTOP")
COMBO = ('"ComboBox"', "CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP")
UPDOWN = ('"msctls_updown32"', "UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS")
GROUP = ('"Button"', "BS_GROUPBOX")
RADIO1 = ('"Button"', "BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP")
RADIO2 = ('"Button"', "BS_AUTORADIOBUTTON")

# (id, kind, (en, ja, zh) or None, pos, {lang index: pos}, name in ControlIds.h or None)
TITLE = (6001, "title", ("Title", "タイトル", "标题"), [
    (6008, CHECK, ("Display title", "タイトルを表示", "显示标题"), (15, 15, 67, 10), {2: (15, 15, 43, 10)}, "kDisplayFlag"),
    (6009, EDIT, None, (15, 32, 302, 15), {}, "kTitleText"),
    (-1, LABEL, ("Font:", "フォント", "字体"), (15, 75, 28, 8), {}, None),
    (6016, ROEDIT, None, (60, 72, 149, 14), {}, "kFontName"),
    (-1, LABEL, ("Font color", "フォントの色", "字符颜色"), (15, 95, 39, 8), {}, None),
    (6017, COLOR, None, (59, 94, 151, 12), {}, "kColorButton"),
    (-1, LABEL, ("Height(dot)", "高さ", "高度(点)"), (15, 135, 40, 8), {}, None),
    (6013, EDIT, None, (59, 133, 40, 12), {}, "kTitleHeight"),
    (6015, CHECK, ("Auto center", "中央揃え", "自动居中"), (105, 15, 67, 10), {}, "kAutoCenter"),
    (6023, PUSH, ("...", "...", "..."), (215, 73, 29, 14), {}, "kFontButton"),
    (-1, LABEL, ("Font height", "フォントのサイズ", "字符高度"), (220, 95, 41, 8), {1: (219, 95, 41, 8)}, None),
    (6024, EDIT, None, (263, 90, 40, 14), {}, "kFontHeight"),
    (6025, UPDOWN, None, (305, 90, 10, 14), {}, "kFontHeightSpin"),
])
TEXT = (6002, "text", ("Text", "テキスト", "文本"), [
    (6001, CHECK, ("Display text", "テキストを表示", "显示文本"), (15, 15, 120, 10), {}, "kDisplayFlag"),
    (-1, LABEL, ("Filename:", "ファイル名", "文件名:"), (15, 35, 34, 8), {2: (15, 35, 28, 8)}, None),
    (6002, ROEDIT, None, (52, 32, 230, 12), {2: (46, 32, 230, 12)}, "kFilePath"),
    (6003, PUSH, ("...", "...", "..."), (283, 32, 24, 12), {}, "kFileButton"),
    (-1, LABEL, ("Transition in:", "エントリー方法", "进入方式"), (15, 55, 45, 8), {2: (15, 55, 33, 8)}, None),
    (6004, COMBO, None, (70, 52, 141, 75), {2: (60, 52, 151, 75)}, "kTransitionList"),
    (-1, LABEL, ("Trun line mode", "改行方式", "换行方式"), (15, 75, 50, 8), {2: (15, 75, 36, 8)}, None),
    (6006, COMBO, None, (71, 72, 140, 75), {2: (60, 72, 151, 75)}, "kLineModeList"),
    (-1, LABEL, ("Font:", "フォント", "字体"), (15, 95, 28, 8), {}, None),
    (6005, ROEDIT, None, (72, 92, 105, 14), {2: (60, 92, 117, 14)}, "kFontName"),
    (-1, LABEL, ("Text color:", "フォントの色", "字符颜色"), (15, 115, 41, 8), {}, None),
    (6007, COLOR, None, (71, 112, 139, 14), {2: (59, 112, 151, 14)}, "kColorButton"),
    (6008, PUSH, ("...", "...", "..."), (183, 93, 24, 12), {}, "kFontButton"),
    (-1, LABEL, ("Text height", "フォントサイズ", "字符高度"), (220, 95, 41, 8), {}, None),
    (-1, LABEL, ("Line space", "行送り", "行间距"), (220, 75, 32, 8), {}, None),
    (6019, EDIT, None, (263, 70, 40, 14), {}, "kLineSpace"),
    (6020, EDIT, None, (263, 90, 40, 14), {}, "kTextHeight"),
    (6021, UPDOWN, None, (311, 73, 10, 14), {}, "kLineSpaceSpin"),
    (6022, UPDOWN, None, (311, 91, 10, 14), {}, "kTextHeightSpin"),
    (-1, LABEL, ("Delay:", "停止時間", "停留时间:"), (220, 55, 41, 8), {}, None),
    (6023, EDIT, None, (263, 50, 40, 14), {}, "kDelay"),
    (6024, UPDOWN, None, (311, 52, 10, 14), {}, "kDelaySpin"),
])
BG = (6004, "background", ("Background", "背景", "背景"), [
    (-1, GROUP, ("Background mode", "背景のパタン", "背景模式"), (13, 13, 304, 35), {}, None),
    (6010, RADIO1, ("Color", "背景の色", "背景色"), (39, 28, 75, 10), {}, "kColorRadio"),
    (6011, RADIO2, ("Picture", "背景の図", "背景图"), (138, 28, 75, 10), {}, "kPictureRadio"),
    (-1, LABEL, ("Back Color", "背景の色", "背景色"), (15, 62, 39, 8), {1: (15, 67, 39, 8)}, None),
    (6008, COLOR, None, (59, 61, 151, 12), {1: (73, 61, 137, 12)}, "kColorButton"),
    (-1, LABEL, ("FileName", "背景図ファイル名", "背景图文件名"), (14, 86, 44, 8), {1: (14, 86, 57, 8)}, None),
    (6012, ROEDIT, None, (59, 83, 230, 12), {1: (73, 83, 216, 12)}, "kPicturePath"),
    (6018, PUSH, ("...", "...", "..."), (296, 83, 24, 12), {}, "kFileButton"),
])

TRANSITIONS = [("instant", "即時表示", "立即显示"), ("move up", "上ヘ表示", "上移显示"),
               ("move left", "下ヘ表示", "左移显示"), (None, "", "自下而上显示"),
               (None, "", "自上而下显示"), (None, None, "自右而左显示"),
               (None, None, "自左而右显示"), (None, None, "横百页窗"), (None, None, "竖百页窗")]
LINEMODES = [("cut ", "切断", "截断"), ("auto turn line", "自動改行", "自动换行"),
             ("ignore enter", "忽略チェンジライン・キャラクタ", "过滤换行符"),
             ("word wrap", "単語で折り返し", "按词换行"),
             ("word wrap, ignore enter", "単語で折り返し（改行を無視）", "按词换行（过滤换行符）")]

LIST_DATA_ID = 6002  # resource type 240, the Text page's list data


def control_id(page, name):
    return next(row[0] for row in page[3] if row[5] == name)


out = []
w = out.append
w("// Resources of the options dialog: the three page templates (Title 6001, Text 6002,")
w("// Background 6004) in English, Japanese and Chinese (Simplified), the list data of the")
w("// Text page's two combo boxes, and the Chinese string table with the integer prompt.")
w("// Written by QelTextDialogRc.py: change the tables there, not this file.")
w("//")
w("// The pages are created from these templates in memory: the page code picks the")
w("// language itself (the user's UI language, else English) and reads the list data of the")
w("// same language (see platform/DialogResources.h for the list data's layout).")
w("#pragma code_page(65001)")
w("#include <windows.h>")
w("#include <commctrl.h>")
w("")

def esc(b):
    return "".join("\\%03o" % c if (c >= 0x80 or c < 0x20 or c in b'"\\') else chr(c) for c in b)

for name, langdecl, li, cp in LANGS:
    w("// " + "-" * 86)
    w("// " + name)
    w("LANGUAGE " + langdecl)
    w("")
    for tid, _, caps, controls in (TITLE, TEXT, BG):
        w("%d DIALOG 0, 0, 330, 160" % tid)
        w("STYLE DS_SETFONT | WS_CHILD | WS_CAPTION | WS_DISABLED")
        w('CAPTION "%s"' % caps[li])
        w('FONT 9, "Arial"')
        w("BEGIN")
        for cid, (cls, style), texts, pos, other, _ in controls:
            p = other.get(li, pos)
            text = texts[li] if texts else ""
            w('    CONTROL "%s", %d, %s, %s, %d, %d, %d, %d' % (text, cid, cls, style, *p))
        w("END")
        w("")
    # list data
    w("// List data of the Text page: per entry the control id, 0x0403 (add a string to a")
    w("// combo box), the byte count, then the bytes in this language's ANSI code page with")
    w("// their terminating zero; a zero id ends the data.")
    w("%d 240" % LIST_DATA_ID)
    w("BEGIN")
    for cid, rows in ((control_id(TEXT, "kTransitionList"), TRANSITIONS),
                      (control_id(TEXT, "kLineModeList"), LINEMODES)):
        for row in rows:
            t = row[li]
            if t is None:
                continue
            b = t.encode(cp) + b"\0"
            w('    %d, 0x0403, %dL, "%s",  // "%s"' % (cid, len(b), esc(b), t))
    w("    0")
    w("END")
    w("")

w("// " + "-" * 86)
w("// The module's prompts exist in Chinese only.")
w("LANGUAGE LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED")
w("STRINGTABLE")
w("BEGIN")
w('    61712 "请键入一个整数。"')
w("END")


def control_ids():
    h = ["// Ids of the option page templates and of their controls (QelTextDialog.rc).",
         "// Written by QelTextDialogRc.py with the resources: change the tables there.",
         "#pragma once", "", "namespace qel::dialog {", ""]
    for tid, space, _, controls in (TITLE, TEXT, BG):
        h.append("namespace %s {" % space)
        h.append("constexpr int kTemplate = %d;" % tid)
        if space == "text":
            h.append("constexpr int kListData = %d;" % LIST_DATA_ID)
        for cid, _, _, _, _, name in controls:
            if name:
                h.append("constexpr int %s = %d;" % (name, cid))
        h.append("}  // namespace %s" % space)
        h.append("")
    h.append("}  // namespace qel::dialog")
    return "\n".join(h) + "\n"


folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(folder, "QelTextDialog.rc"), "w", encoding="utf-8", newline="\n") as f:
    f.write("\n".join(out) + "\n")
with open(os.path.join(folder, "ControlIds.h"), "w", encoding="utf-8", newline="\n") as f:
    f.write(control_ids())
