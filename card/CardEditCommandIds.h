/*
 * Holds a table of command id ranges and handler names as a macro that takes another macro, X. An
 * includer defines X with three parameters, expands CARD_EDIT_COMMANDS(X) at the place where its
 * entries belong, and gets one X(first id, last id, handler) for each row. No code or data comes
 * from the header by itself; what a row turns into is up to the X in use. Because the users share
 * the rows, a command added or removed here changes in each of them at the next build. The ids
 * come from commands/CommandIds.h, and the handler names must exist wherever X uses them as
 * functions.
 */
#pragma once
// The main window's commands of the card modes that the card pane hands to
// the installed edit commands (app/commands/CardEditCommands): one list of
// (first id, last id, handler) for the pane's map and the commands' own, so
// that the pane answers only for the commands that are handled.
#include "commands/CommandIds.h"

// A row with two different ids stands for the whole run of numbers between them, so it rests on
// the numeric order in commands/CommandIds.h: an id inserted inside a run is taken in, and an id
// moved out of it is lost. ID_DoVerb1 to ID_DoVerb1 + 15, for example, covers sixteen ids. A
// handler named in several rows, such as OnFontFormat, or given a run has to tell its commands
// apart by id. Each row but the last ends in a backslash; a line comment placed before one would
// swallow the rows after it, because lines are joined before comments are removed.
#define CARD_EDIT_COMMANDS(X)                                     \
    X(ID_枠の切り取り, ID_枠の切り取り, OnCut)                     \
    X(ID_文字切り取り, ID_文字切り取り, OnCut)                     \
    X(ID_枠のコピー, ID_枠のコピー, OnCopy)                        \
    X(ID_文字コピー, ID_文字コピー, OnCopy)                        \
    X(ID_枠の貼り付け, ID_枠の貼り付け, OnPaste)                   \
    X(ID_文字ペースト, ID_文字ペースト, OnPaste)                   \
    X(ID_削除, ID_削除, OnDelete)                                  \
    X(ID_すべての枠を選択, ID_すべての枠を選択, OnSelectAll)       \
    X(ID_等倍に戻す, ID_等倍に戻す, OnRestoreSize)                 \
    X(ID_等比に戻す, ID_等比に戻す, OnRestoreSize)                 \
    X(ID_枠最上へ, ID_枠を1つ背面へ, OnZOrder)                     \
    X(ID_枠を背景の前へ, ID_枠を背景の背面へ, OnZOrder)             \
    X(ID_背景より上へ_下へ, ID_背景より上へ_下へ, OnBackgroundToggle) \
    X(ID_枠を上下中央に配置, ID_枠を右端に配置, OnAlign)           \
    X(ID_枠を用紙幅にあわせる, ID_枠を用紙長にあわせる, OnMatchSize) \
    X(ID_縦書きにする, ID_横書きにする, OnTextDirection)           \
    X(ID_文字の方向, ID_文字の方向, OnTextDirection)               \
    X(ID_はがきスクロール上, ID_はがきスクロール左, OnScroll)       \
    X(ID_印刷イメージモード, ID_印刷イメージモード, OnPrintImageView) \
    X(ID_文章作成, ID_文章作成, OnAddTextFrame)                     \
    X(ID_イラスト作成, ID_イラスト作成, OnAddPicture)               \
    X(ID_カスタマバーコードの挿入, ID_カスタマバーコードの挿入, OnAddCustomerBarcode) \
    X(ID_住所氏名印の追加, ID_住所氏名印の追加, OnAddStamp)          \
    X(ID_住所氏名印の書式, ID_住所氏名印の書式, OnFontFormat)        \
    X(ID_フォント_書式, ID_フォント_書式, OnFontFormat)              \
    X(ID_カスタマバーコードの設定, ID_カスタマバーコードの設定, OnFontFormat) \
    X(ID_枠の書式_文字書式設定中, ID_枠の書式_文字書式設定中, OnFontFormat) \
    X(ID_文字書式設定開始, ID_文字書式設定開始, OnStartCharacterFormat) \
    X(ID_文字書式設定終了, ID_文字書式設定終了, OnEndCharacterFormat) \
    X(ID_文字書式ダイアログ, ID_文字書式ダイアログ, OnCharFormatPalette) \
    X(ID_文字書式設定解除, ID_文字書式設定解除, OnClearCharacterFormat) \
    X(ID_文字単位強調, ID_文字単位強調, OnToggleBold)               \
    X(ID_文字単位斜体, ID_文字単位斜体, OnToggleItalic)             \
    X(ID_グリッド表示, ID_グリッド表示, OnGrid)                     \
    X(ID_枠線表示, ID_枠線表示, OnFrameLines)                       \
    X(ID_用紙中央線表示, ID_用紙中央線表示, OnCentreLines)           \
    X(ID_下絵の表示, ID_下絵の表示, OnUnderlay)                     \
    X(ID_表示倍率_マイナス, ID_用紙全面, OnZoomButton)              \
    X(ID_はがき画面表示設定, ID_はがき画面表示設定, OnScreenDisplay) \
    X(ID_グリッド詳細設定, ID_グリッド詳細設定, OnGridSettings)     \
    X(ID_枠のサイズ_位置, ID_枠のサイズ_位置, OnNumericPosition)    \
    X(ID_表示設定メニュー, ID_表示設定メニュー, OnDisplayMenu)     \
    X(ID_枠データの変更, ID_枠データの変更, OnFrameSettings)       \
    X(ID_ズーム_移動, ID_ズーム_移動, OnZoomMove)                   \
    X(ID_トリミング, ID_トリミング, OnTrimming)                     \
    X(ID_イラスト枠のレイアウト, ID_イラスト枠のレイアウト, OnAutoLayout) \
    X(ID_右へ90度回転, ID_上下ミラー, OnTurnPicture)                \
    X(ID_用紙方向, ID_用紙方向, OnToggleOrientation)               \
    X(ID_文例から引用, ID_文例から引用, OnQuoteExampleSentence) \
    X(ID_住所録_差出人項目の追加, ID_住所録_差出人項目の追加, OnItemFrames) \
    X(ID_住所録_差出人項目の変更, ID_住所録_差出人項目の変更, OnItemFrames) \
    X(ID_宛先郵便番号の追加, ID_宛先氏名の追加, OnAddresseeKey) \
    X(ID_差出人の追加, ID_差出人の追加, OnAddSender) \
    X(ID_差出人表示トグル, ID_差出人表示トグル, OnToggleSender) \
    X(ID_枠を全面に配置, ID_枠を全面に配置, OnMatchSize) \
    X(ID_印字領域に配置する, ID_印字領域に配置する, OnLimitMargin) \
    X(ID_枠選択解除, ID_枠選択解除, OnReleaseSelection) \
    X(ID_イラストの登録, ID_イラストの登録, OnRegisterPhotos) \
    X(ID_枠の位置_サイズ合わせ, ID_枠の位置_サイズ合わせ, OnFrameArrange) \
    X(ID_標準の配置に戻す, ID_標準の配置に戻す, OnStandardLayout) \
    X(ID_ひと言枠を作成する, ID_ひと言枠を作成する, OnAddGreeting) \
    X(ID_枠のマージン, ID_枠のマージン, OnFrameMargins) \
    X(ID_枠飾り, ID_枠飾り, OnFrameDecoration) \
    X(ID_写真フレーム_型抜き, ID_写真フレーム_型抜き, OnFrameDecoration) \
    X(ID_OLEオブジェクト作成, ID_OLEオブジェクト作成, OnInsertObject) \
    X(ID_彩葉フォトレタッチオブジェクト, ID_彩葉フォトレタッチオブジェクト, OnInsertObjectOfClass) \
    X(ID_フォントエフェクト, ID_フォントエフェクト, OnInsertObjectOfClass) \
    X(ID_テラノート, ID_テラノート, OnInsertObjectOfClass) \
    X(ID_DoVerb1, ID_DoVerb1 + 15, OnObjectVerb) \
    X(ID_オブジェクトの編集, ID_オブジェクトの編集, OnObjectVerb) \
    X(ID_オブジェクトの変換, ID_オブジェクトの変換, OnObjectConvert)
