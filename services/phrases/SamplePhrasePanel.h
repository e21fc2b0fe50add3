#pragma once
// CSamplePhrasePanel: the example-sentence collection (the parts library of
// kind 3) as up to two category lists above the sentences, with register,
// change and delete, and the switch between collections. What using a
// sentence means is the host's: it gives the panel a callback. Made as a
// child window from template 604 by the sample-sentence dialog and by the
// greeting panel's sample view.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/dialog/windows/MultiLineListBox.h"
#include "uilib/dialog/QxDialog.h"

class CPartsLibraryManager;

class CSamplePhrasePanel : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 604;
    enum : int {
        kFirstList = 6251, kSecondLabel = 6253, kSecondList = 6255, kSentenceLabel = 6025, kSentenceList = 6021,
        kRegister = 6267, kChange = 6269, kDelete = 6271, kReplace = 6258, kLibraryName = 6329, kSwitch = 6330,
    };
    static constexpr DWORD kAskDelete = 0x0F80118D;
    static constexpr DWORD kCannotWrite = 0x0F80F850;
    static constexpr UINT kFirstLibraryCommand = 10;

    // What the host sets before the panel is made.
    struct Host {
        // Called with the sentence (line breaks added for the host's caret)
        // and whether it replaces the host's text.
        std::function<void(const std::u16string&, bool)> reflect;
        // The host's text: the default for registering and the caret that
        // decides the line breaks (multi-line edits only).
        HWND edit = nullptr;
        // Shows the selected sentence (in the dialog only).
        HWND preview = nullptr;
        // Enabled only while a real sentence is selected.
        HWND useButton = nullptr;
        HWND reflectButton = nullptr;
        // In the dialog its own replace check stands for the panel's.
        bool hostedByDialog = false;
        HWND dialogReplaceCheck = nullptr;
        bool rememberSelections = false;
        std::function<void(int)> playSound;
        // Enter in the panel asks the dialog to close (Esc).
        std::function<void()> cancel;
    };

    CSamplePhrasePanel(CPartsLibraryManager* libraries, Host host);
    ~CSamplePhrasePanel() override;
    bool CreatePanel(CFwWnd* parent);

    // The selected sentence with the line breaks the host's caret needs;
    // the answer is the replace flag.
    bool GetSentenceText(std::u16string& text);
    void ReflectSelected();

    // The host's edit and use button after the host made them again.
    void SetHostControls(HWND edit, HWND useButton);

    bool IsLibraryOpen() const { return m_open; }
    // The sentence list's position, -1 for none; the trailing empty entry
    // counts as one past the last sentence.
    int SelectedSentence() const;
    bool IsTrailingSelected() const;
    int SentenceCount() const { return static_cast<int>(m_sentences.size()); }
    const std::u16string& SentenceAt(int i) const { return m_sentences[static_cast<std::size_t>(i)]; }
    // The library menu's item i, as the switch button would choose it.
    void ChooseLibrary(int index);
    // The register, change and delete buttons (the dialog runs modal).
    void OnRegister();
    void OnChange();
    void OnDelete();

    // Every panel made after the program's first starts at the stored positions.
    static void SetFirstOpening(bool first);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FillFrom(int level);
    // False when a record could not be read (the library counts as closed).
    bool FillCategoryList(int control, int level);
    void FillSentences(int level);
    void UpdateButtons();
    void OnCategoryChosen(int control);
    void OnSentenceChosen();
    void RetryOpening();
    void ShowLibraryMenu();
    void LayOut(int width, int height);
    void MarkClosed();
    int StartPosition(int item, int count) const;
    int SentencePathLength() const { return m_sentenceLevel; }
    void Sound(int id) const;

    CPartsLibraryManager* m_libraries;
    Host m_host;
    CMultiLineListBox m_list;
    std::array<std::int32_t, 10> m_path;
    std::vector<std::u16string> m_sentences;
    // The path length that names a sentence (2, 3 or 4).
    int m_sentenceLevel = 2;
    int m_lastSentence = -1;
    bool m_open = false;
    int m_libraryCount = 0;
    bool m_startAtFirst = true;
    std::int32_t m_stored[5] = {0, 0, 1, 0, 0};
    // Layout at initialisation.
    SIZE m_initial{};
    RECT m_rects[8]{};
};
