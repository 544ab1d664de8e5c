#include "EntryRow.h"

#include "HintLine.h"
#include "net/CallsignMatchModel.h"
#include "net/TrafficPrecedence.h"
#include "shell/SharedState.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <utility>

namespace {
// Control names of the traffic rows, in the order Add Record stores them.
constexpr std::array<std::array<const char*, 3>, CheckInForm::trafficRowCount> trafficRowNames = {{
    {"Text2", "Text4", "List4"},
    {"Text7", "Text8", "List3"},
    {"Text10", "Text9", "List2"},
    {"Text11", "Text12", "List5"},
    {"Text13", "Text14", "List6"},
    {"Text15", "Text16", "List7"},
}};

QLineEdit* makeBox(QWidget* parent, const char* name, const QString& toolTip = {}) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(toolTip);
    return box;
}

QCheckBox* makeOptionBox(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Keeps a box's text converted and its caret at the end, as every change of it asks. True when
// the text had to change: the change handler then runs again for the converted text.
bool convertInPlace(QLineEdit* box, const QString& converted) {
    if (box->text() != converted) {
        box->setText(converted);
        return true;
    }
    box->setCursorPosition(converted.size());
    return false;
}

QString firstLetterUpper(const QString& text) {
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

bool spaceActsAsTab() {
    return SharedState::instance().Settings.spacetab == 1;
}

// Focus the operator moved inside the window, or the program's own moves. Focus that comes back
// because the window was activated again, or a menu or list popup closed, is no entry.
bool isEntry(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

bool isListMove(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}
} // namespace

EntryRow::EntryRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EntryRow"));
    buildControls();
    buildLayout();
    connectControls();
    setTabOrder();
}

EntryRow::~EntryRow() = default;

void EntryRow::buildControls() {
    m_callsign = makeBox(this, "callsigna", tr("Callsign of the station checking in."));
    m_name = makeBox(this, "fnamea", tr("Name of the station checking in."));
    m_location = makeBox(this, "locationa", tr("Location of the station checking in."));
    m_state = makeBox(this, "statea");
    m_state->setMaximumWidth(48);
    m_options = makeBox(this, "options",
                        tr("Options: E=emergency, P=priority, R=routine, W=welfare, I=informal, "
                           "O=in/Out, F=fixed, M=mobile, T=portable"));

    // Beside the boxes, never in the way: a station may check in again.
    // Its line is kept while empty, so the grid above does not jump as call signs are typed.
    m_checkedInHint = new HintLine(this);
    m_checkedInHint->setObjectName(QStringLiteral("checkedin"));

    m_matches = new QListView(this);
    m_matches->setObjectName(QStringLiteral("list1"));
    m_matchModel = new CallsignMatchModel(this);
    m_matchModel->setFinder([this](const QString& text, int limit) {
        if (!m_entry) {
            return QStringList();
        }
        const QStringList found = m_entry->matchingCallsigns(text, limit);
        if (const std::optional<Failure> failure = m_entry->takeMasterFailureToReport()) {
            // Said once, after the keystroke that found it has been shown.
            QMetaObject::invokeMethod(
                this, [this, failure] { emit noticeGiven(failure->message()); },
                Qt::QueuedConnection);
        }
        return found;
    });
    m_matches->setModel(m_matchModel);
    m_matches->setUniformItemSizes(true);
    m_matches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QSizePolicy keepRoom = m_matches->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_matches->setSizePolicy(keepRoom);
    m_matches->hide();

    m_emergency = makeOptionBox(this, "emergencya");
    m_priority = makeOptionBox(this, "prioritya");
    m_traffic = makeOptionBox(this, "traffica");
    m_welfare = makeOptionBox(this, "welfarea");
    m_informal = makeOptionBox(this, "informala");
    m_portable = makeOptionBox(this, "qrpa");
    m_mobile = makeOptionBox(this, "mobilea");
    m_fixed = makeOptionBox(this, "mma");
    m_inOut = makeOptionBox(this, "inouta");

    for (int i = 0; i < CheckInForm::trafficRowCount; ++i) {
        TrafficRowControls& row = m_rows[i];
        row.count = makeBox(this, trafficRowNames[i][0]);
        row.count->setMaximumWidth(40);
        row.destination = makeBox(this, trafficRowNames[i][1]);
        row.precedence = new QComboBox(this);
        row.precedence->setObjectName(QString::fromLatin1(trafficRowNames[i][2]));
        row.precedence->addItems({QStringLiteral(" "), QStringLiteral("E"), QStringLiteral("P"),
                                  QStringLiteral("R"), QStringLiteral("W")});
    }

    m_addRecord = new QPushButton(tr("&Add Record"), this);
    m_addRecord->setObjectName(QStringLiteral("Command1"));
    m_addRecord->setToolTip(tr("Add the Callsign, name location and options to the current net "
                               "and updates master callsign database."));
    m_addRecord->setDefault(true);
    m_updateCall = new QPushButton(tr("&Update Call"), this);
    m_updateCall->setObjectName(QStringLiteral("Command4"));
    m_updateCall->setToolTip(
        tr("Updates callsign, name and location in the master database only."));
}

void EntryRow::buildLayout() {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeLabel(this, "lblCallsign", tr("Callsign:")), 0, 0);
    layout->addWidget(m_callsign, 1, 0);
    layout->addWidget(m_checkedInHint, 2, 0, 1, 5);
    layout->addWidget(m_matches, 3, 0, 3, 1);
    layout->addWidget(makeLabel(this, "lblName", tr("Name:")), 0, 1);
    layout->addWidget(m_name, 1, 1);
    layout->addWidget(makeLabel(this, "lblLocation", tr("Location:")), 0, 2);
    layout->addWidget(m_location, 1, 2);
    layout->addWidget(m_state, 1, 3);
    layout->addWidget(makeLabel(this, "Label4", tr("Options:")), 0, 4);
    layout->addWidget(m_options, 1, 4);
    layout->addWidget(m_addRecord, 1, 5);
    layout->addWidget(m_updateCall, 2, 5);

    auto* optionGrid = new QGridLayout;
    optionGrid->addWidget(makeLabel(this, "Label5", tr("Emer   Prty  Rtn Wlfr  Infml")), 0, 0, 1,
                          5);
    optionGrid->addWidget(makeLabel(this, "Port", tr("Port")), 0, 5);
    optionGrid->addWidget(makeLabel(this, "Mobl", tr("Mobl")), 0, 6);
    optionGrid->addWidget(makeLabel(this, "Fxd", tr("Fxd")), 0, 7);
    optionGrid->addWidget(makeLabel(this, "Label3", tr("In/Out")), 0, 8);
    int column = 0;
    for (QCheckBox* box : optionCheckBoxes()) {
        optionGrid->addWidget(box, 1, column++);
    }
    // The boxes stay together under their headings.
    optionGrid->setHorizontalSpacing(10);
    optionGrid->setColumnStretch(column, 1);
    layout->addLayout(optionGrid, 3, 1, 1, 4);

    auto* frame = new QGroupBox(tr("In-Net Traffic"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(frame);
    rows->addWidget(new QLabel(tr("#"), frame), 0, 0);
    rows->addWidget(new QLabel(tr("Traffic To:"), frame), 0, 1);
    rows->addWidget(new QLabel(tr("Prec."), frame), 0, 2);
    for (int i = 0; i < CheckInForm::trafficRowCount; ++i) {
        // Two columns of three rows keep the frame short beside the log grid.
        const int gridRow = 1 + i % 3;
        const int gridColumn = (i / 3) * 3;
        rows->addWidget(m_rows[i].count, gridRow, gridColumn);
        rows->addWidget(m_rows[i].destination, gridRow, gridColumn + 1);
        rows->addWidget(m_rows[i].precedence, gridRow, gridColumn + 2);
    }
    rows->addWidget(new QLabel(tr("#"), frame), 0, 3);
    rows->addWidget(new QLabel(tr("Traffic To:"), frame), 0, 4);
    rows->addWidget(new QLabel(tr("Prec."), frame), 0, 5);
    layout->addWidget(frame, 4, 1, 2, 5);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 2);
}

void EntryRow::connectControls() {
    connect(m_callsign, &QLineEdit::textChanged, this, &EntryRow::callsignChanged);
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        convertInPlace(m_name, firstLetterUpper(text));
        m_nameEdited = 1;
    });
    connect(m_location, &QLineEdit::textChanged, this,
            [this](const QString& text) { convertInPlace(m_location, firstLetterUpper(text)); });
    connect(m_state, &QLineEdit::textChanged, this,
            [this](const QString& text) { convertInPlace(m_state, text.toUpper()); });
    connect(m_options, &QLineEdit::textChanged, this, &EntryRow::optionsChanged);
    for (const TrafficRowControls& row : m_rows) {
        QLineEdit* destination = row.destination;
        connect(destination, &QLineEdit::textChanged, this, [destination](const QString& text) {
            convertInPlace(destination, text.toUpper());
        });
    }
    connect(m_matches, &QListView::clicked, this, &EntryRow::matchClicked);
    // A precedence the operator picks is his; the option letters no longer own it.
    connect(m_rows[0].precedence, &QComboBox::activated, this,
            [this] { m_precedenceFromOptions = false; });
    connect(m_matches, &QListView::doubleClicked, this, &EntryRow::takeMatch);
    connect(m_addRecord, &QPushButton::clicked, this, &EntryRow::addRecord);
    connect(m_updateCall, &QPushButton::clicked, this, &EntryRow::updateCall);

    QList<QWidget*> watched = {m_callsign, m_name,    m_location,  m_state,
                               m_options,  m_matches, m_emergency, m_priority,
                               m_traffic,  m_welfare, m_informal,  m_portable,
                               m_mobile,   m_fixed,   m_inOut,     m_updateCall};
    for (const TrafficRowControls& row : m_rows) {
        watched << row.count << row.destination << row.precedence;
    }
    for (QWidget* widget : watched) {
        widget->installEventFilter(this);
    }
}

void EntryRow::setTabOrder() {
    QList<QWidget*> order = {m_callsign, m_name, m_location, m_state, m_options};
    for (const TrafficRowControls& row : m_rows) {
        order << row.precedence << row.count << row.destination;
    }
    order << m_emergency << m_priority << m_traffic << m_welfare << m_informal << m_portable
          << m_mobile << m_fixed << m_inOut << m_addRecord << m_updateCall << m_matches;
    for (int i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void EntryRow::setCheckInEntry(std::unique_ptr<CheckInEntry> entry) {
    m_entry = std::move(entry);
}

void EntryRow::placeButtonsIn(QBoxLayout* commandRow) {
    for (QPushButton* button : {m_addRecord, m_updateCall}) {
        layout()->removeWidget(button);
        commandRow->addWidget(button);
    }
}

void EntryRow::setOptionBoxesEnabled(bool enabled) {
    for (QCheckBox* box : optionCheckBoxes()) {
        box->setEnabled(enabled);
    }
}

QList<QCheckBox*> EntryRow::optionCheckBoxes() const {
    return {m_emergency, m_priority, m_traffic, m_welfare, m_informal,
            m_portable,  m_mobile,   m_fixed,   m_inOut};
}

void EntryRow::callsignChanged(const QString& text) {
    if (convertInPlace(m_callsign, text.toUpper())) {
        return;
    }
    showPreviousCheckIns();
    const QString callsign = m_callsign->text();
    if (callsign.isEmpty()) {
        m_matches->hide();
        m_matchModel->setText({});
        return;
    }
    m_matchModel->setText(callsign);
    m_matches->show();
}

void EntryRow::showPreviousCheckIns() {
    const std::optional<PreviousCheckIns> previous =
        m_entry ? m_entry->previousCheckIns(m_callsign->text()) : std::nullopt;
    QStringList hints{m_entry ? m_entry->licenceHint(m_callsign->text()) : QString(),
                      previous ? previous->hint() : QString()};
    hints.removeAll(QString());
    m_checkedInHint->setText(hints.join(QStringLiteral(" — ")));
}

void EntryRow::optionsChanged(const QString& text) {
    clearOptionBoxes();
    CheckInFlags flags;
    flags.tickOptionLetters(text);
    m_emergency->setChecked(flags.emergency);
    m_priority->setChecked(flags.priority);
    m_traffic->setChecked(flags.traffic);
    m_welfare->setChecked(flags.welfare);
    m_informal->setChecked(flags.informal);
    m_inOut->setChecked(flags.inOut);
    m_fixed->setChecked(flags.fixed);
    m_mobile->setChecked(flags.mobile);
    m_portable->setChecked(flags.portable);
    const QString precedence = TrafficPrecedence::lastLetterIn(text);
    if (!precedence.isEmpty()) {
        m_rows[0].precedence->setCurrentText(precedence);
        m_precedenceFromOptions = true;
    } else if (m_precedenceFromOptions) {
        m_rows[0].precedence->setCurrentText(QStringLiteral(" "));
        m_precedenceFromOptions = false;
    }
}

void EntryRow::clearOptionBoxes() {
    for (QCheckBox* box : optionCheckBoxes()) {
        box->setChecked(false);
    }
}

void EntryRow::matchClicked() {
    const QModelIndex current = m_matches->currentIndex();
    if (!current.isValid() || !m_entry) {
        return;
    }
    if (const std::optional<MasterStation> station = m_entry->lookUp(current.data().toString())) {
        m_name->setText(station->name);
        m_location->setText(station->location);
        m_state->setText(station->state);
        m_masterComment = station->comments;
        m_name->selectAll();
    }
}

void EntryRow::takeMatch() {
    const QModelIndex current = m_matches->currentIndex();
    if (!current.isValid()) {
        return;
    }
    m_callsign->setText(current.data().toString().toUpper());
    m_name->setFocus(Qt::OtherFocusReason);
}

void EntryRow::nameBoxEntered() {
    m_name->selectAll();
    m_matches->hide();
    emit netStartNeeded();
    if (m_entry) {
        if (const std::optional<MasterStation> station = m_entry->lookUp(m_callsign->text())) {
            fillFromMaster(*station);
        }
    }
    m_name->selectAll();
}

void EntryRow::fillFromMaster(const MasterStation& station) {
    m_name->setText(station.name);
    m_location->setText(station.location);
    m_state->setText(station.state);
    if (!station.comments.isEmpty()) {
        m_masterComment = station.comments;
    }
}

bool EntryRow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
        if (watched == m_callsign) {
            selectUnloggedCallsign();
        }
        const bool entry = isEntry(static_cast<QFocusEvent*>(event)->reason());
        const bool backwards = std::exchange(m_leavingCountBackwards, false);
        return entry && handleFocusIn(watched, backwards);
    }
    case QEvent::FocusOut:
        if (watched == m_matches) {
            m_addRecord->setDefault(true);
        }
        if (watched == m_callsign) {
            m_callsignWhenLeft = m_callsign->text();
        }
        return false;
    default:
        return false;
    }
}

bool EntryRow::handleKey(QObject* watched, QKeyEvent* key) {
    m_leavingCountBackwards =
        watched == m_rows[0].count &&
        (key->key() == Qt::Key_Backtab ||
         (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)));
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && watched == m_matches) {
        takeMatch();
        return true;
    }
    if (watched == m_matches && isListMove(key->key())) {
        // The list moves first; the item it lands on is the operator's pick.
        static_cast<QObject*>(m_matches)->event(key);
        matchClicked();
        return true;
    }
    if (enter) {
        if (m_addRecord->isEnabled()) {
            addRecord();
        }
        return true;
    }
    if (watched == m_callsign && key->key() == Qt::Key_PageDown) {
        m_matches->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const bool plainSpace = key->key() == Qt::Key_Space && !(key->modifiers() & Qt::ShiftModifier);
    if (!plainSpace || !spaceActsAsTab()) {
        return false;
    }
    const std::array<std::pair<QWidget*, QWidget*>, 5> spaceMoves = {{
        {m_callsign, m_name},
        {m_name, m_location},
        {m_location, m_state},
        {m_state, m_options},
        {m_options, m_rows[0].count},
    }};
    for (const auto& [from, to] : spaceMoves) {
        if (watched == from) {
            to->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool EntryRow::handleFocusIn(QObject* watched, bool backwards) {
    if (watched == m_callsign) {
        emit callsignBoxEntered();
        clearOptionBoxes();
    } else if (watched == m_name) {
        nameBoxEntered();
    } else if (watched == m_location || watched == m_state) {
        static_cast<QLineEdit*>(watched)->selectAll();
    } else if (watched == m_matches) {
        m_addRecord->setDefault(false);
    } else if (watched == m_rows[0].count) {
        // An empty count becomes 1; a count typed earlier is kept for the operator to replace.
        if (m_rows[0].count->text().isEmpty()) {
            m_rows[0].count->setText(QStringLiteral("1"));
        }
        m_rows[0].count->selectAll();
    } else if (watched == m_rows[0].precedence && !backwards &&
               (m_emergency->isChecked() || m_priority->isChecked() || m_traffic->isChecked() ||
                m_welfare->isChecked())) {
        m_rows[0].count->setFocus(Qt::TabFocusReason);
    }
    return false;
}

CheckInForm EntryRow::form() const {
    CheckInForm form;
    form.callsign = m_callsign->text();
    form.name = m_name->text();
    form.location = m_location->text();
    form.state = m_state->text();
    form.options = m_options->text();
    form.masterComment = m_masterComment;
    form.nameEdited = m_nameEdited;
    form.flags.emergency = m_emergency->isChecked();
    form.flags.priority = m_priority->isChecked();
    form.flags.traffic = m_traffic->isChecked();
    form.flags.welfare = m_welfare->isChecked();
    form.flags.informal = m_informal->isChecked();
    form.flags.inOut = m_inOut->isChecked();
    form.flags.fixed = m_fixed->isChecked();
    form.flags.mobile = m_mobile->isChecked();
    form.flags.portable = m_portable->isChecked();
    for (int i = 0; i < CheckInForm::trafficRowCount; ++i) {
        form.trafficRows[i] = TrafficRow{m_rows[i].count->text(), m_rows[i].destination->text(),
                                         m_rows[i].precedence->currentText()};
    }
    return form;
}

void EntryRow::showForm(const CheckInForm& form) {
    m_callsign->setText(form.callsign);
    m_name->setText(form.name);
    m_location->setText(form.location);
    m_state->setText(form.state);
    m_options->setText(form.options);
    m_masterComment = form.masterComment;
    for (int i = 0; i < CheckInForm::trafficRowCount; ++i) {
        m_rows[i].count->setText(form.trafficRows[i].count);
        m_rows[i].destination->setText(form.trafficRows[i].destination);
        const QString precedence = form.trafficRows[i].precedenceLetter;
        m_rows[i].precedence->setCurrentText(precedence.isEmpty() ? QStringLiteral(" ")
                                                                  : precedence);
    }
    m_nameEdited = form.nameEdited;
}

void EntryRow::addRecord() {
    if (!m_entry) {
        return;
    }
    CheckInForm form = this->form();
    const CheckInEntry::Outcome outcome = m_entry->addRecord(form);
    if (!outcome.ok()) {
        emit addRecordFailed(outcome.logged.errorMessage());
        focusCallsign();
        return;
    }
    showForm(form);
    clearOptionBoxes();
    m_precedenceFromOptions = false;
    focusCallsign();
    emit recordAdded(outcome);
}

void EntryRow::updateCall() {
    if (m_entry) {
        if (const Result<bool> updated = m_entry->updateCall(form()); !updated.ok()) {
            emit addRecordFailed(updated.errorMessage());
        }
    }
    focusCallsign();
    m_callsign->selectAll();
    m_options->setFocus(Qt::OtherFocusReason);
}

void EntryRow::focusCallsign(Qt::FocusReason reason) {
    m_callsign->setFocus(reason);
    // Also when the box kept the focus (a check-in that failed).
    if (!m_callsign->text().isEmpty()) {
        m_callsign->selectAll();
    }
}

void EntryRow::selectUnloggedCallsign() {
    // A call sign left in the box is selected on the way back, so the next call typed replaces
    // it instead of joining it. Keys typed ahead into the box while its window waited for the
    // keyboard changed it since: they are the operator's next call, and stay as typed.
    if (!m_callsign->text().isEmpty() && m_callsign->text() == m_callsignWhenLeft) {
        m_callsign->selectAll();
    }
}

CheckInEntry::Outcome EntryRow::checkInFromElsewhere(const QString& callsign) {
    if (!m_entry) {
        CheckInEntry::Outcome refused;
        refused.logged = Failure(tr("No net is open."));
        return refused;
    }
    CheckInForm form;
    form.callsign = callsign;
    const CheckInEntry::Outcome outcome = m_entry->addRecord(form);
    if (outcome.ok()) {
        emit recordAdded(outcome);
    }
    return outcome;
}
