#include "card/StartScreen.h"

#include "services/content/ContentLocator.h"
#include "services/content/OperationSounds.h"
#include "services/settings/UserSettings.h"
#include "card/DraftListDialog.h"
#include "card/DraftStore.h"
#include "card/SampleSwitchDialog.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {
constexpr char kShownAtStart[] = "StartScreen";
constexpr int kChoiceSound = 4;
}  // namespace

CStartScreen::CStartScreen(IStartScreenFrame& frame, CContentLocator* locator)
    : m_frame(frame), m_frameWindow(frame.GetWindow()), m_locator(locator) {}

CStartScreen::~CStartScreen() {
    if (FrameAlive())
        m_frame.SetInfoModuleHost(nullptr);
}

bool CStartScreen::FrameAlive() const { return m_frameWindow && ::IsWindow(m_frameWindow); }

bool CStartScreen::IsShownAtStart(CUserSettings& settings) {
    int shown = 1;
    settings.Store().GetInt(kStateKey, kShownAtStart, &shown, 1);
    return shown != 0;
}

void CStartScreen::SetShownAtStart(CUserSettings& settings, bool shown) {
    settings.Store().SetInt(kStateKey, kShownAtStart, shown ? 1 : 0);
}

StartState CStartScreen::Run() {
    // The frame asks this object about samples, drafts and the callback
    // while the module's screen is up.
    m_frame.SetInfoModuleHost(this);
    std::string path;
    m_frame.GetInfoModulePath(path);
    if (!m_library.Load(path)) {
        ShowMessageCode(kModuleMissing);
        return kStartEnd;
    }
    CUserSettings* settings = m_frame.GetUserSettings();
    if (settings)
        m_library.EnableSound(IsSoundEnabled(*settings));
    for (;;) {
        const std::string sample = CurrentSampleName();
        m_library.SetInfoText(sample.empty() ? qn::misc::Utf8ToCp932("サンプルなし") : sample);
        const StartChoice choice = StartChoiceForResult(m_library.DoModal(m_frameWindow, 0, 0));
        if (!FrameAlive())
            return kStartEnd;
        if (choice.showAgain)
            continue;
        if (choice.state == kStartEnd)
            return kStartEnd;
        m_startFlags = choice.flags;
        if (settings) {
            PlayOperationSound(*settings, kChoiceSound);
            if (m_library.GetRequest().flags & startmodule::kRequestDoNotShowAgain)
                SetShownAtStart(*settings, false);
        }
        return choice.state;
    }
}

std::uint64_t CStartScreen::CallbackIdentity() const {
    return reinterpret_cast<std::uintptr_t>(m_library.GetCallback());
}

int CStartScreen::CallBack(int action) {
    startmodule::Callback* callback = m_library.GetCallback();
    if (!callback || !callback->done)
        return 0;
    callback->done(callback, action);
    return 1;
}

void CStartScreen::TellSoundState(bool on) { m_library.EnableSound(on); }

bool CStartScreen::IsSampleSelected() const { return !CurrentSampleName().empty(); }

bool CStartScreen::HasDraftFiles() const {
    const std::optional<CDraftStore> store = CDraftStore::ForUser();
    return store && store->AnyDraftExists();
}

bool CStartScreen::ChooseDraft() {
    const std::optional<CDraftStore> store = CDraftStore::ForUser();
    if (!store)
        return false;
    // Over the screen that asked, so that it stays behind the list.
    HWND owner = ::GetActiveWindow();
    CDraftListDialog list(*store, m_chosenDraft);
    if (list.DoModal(owner ? owner : m_frameWindow) != IDOK)
        return false;
    m_chosenDraft = list.GetName();
    return true;
}

bool CStartScreen::SwitchSample() {
    if (!m_locator)
        return false;
    HWND owner = ::GetActiveWindow();
    CSampleSwitchDialog dialog(*m_locator);
    return dialog.DoModal(owner ? owner : m_frameWindow) == IDOK;
}

std::string CStartScreen::CurrentSampleName() const {
    std::string name;
    if (!m_locator || !m_locator->SelectCurrentSet(0, name, false))
        name.clear();
    return name;
}
