#include "RadiogramForm.h"

#include "ArlPicker.h"
#include "traffic/NtsCheck.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QTextCursor>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace {
const QString kReceivedCheckToolTip =
    QStringLiteral("The check as received; leave it empty to send the count of the text.");
} // namespace

RadiogramForm::RadiogramForm(Aids aids, const char* signatureName, QObject* watcher,
                             QWidget* parent)
    : QWidget(parent), m_watcher(watcher) {
    buildBoxes(aids, signatureName);
    layOut();
    connect(messageText, &QPlainTextEdit::textChanged, this, &RadiogramForm::showCheck);
    connect(receivedCheck, &QLineEdit::textChanged, this, &RadiogramForm::showCheck);
}

bool RadiogramForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == messageText && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 && !messageText->isReadOnly()) {
        insertArlText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RadiogramForm::insertArlText() {
    const std::optional<QString> words = ArlPicker::choose(this);
    if (!words) {
        return;
    }
    QTextCursor cursor = messageText->textCursor();
    const QString before = messageText->toPlainText().left(cursor.position());
    const bool needsBlank = !before.isEmpty() && !before.back().isSpace();
    cursor.insertText((needsBlank ? QStringLiteral(" ARL ") : QStringLiteral("ARL ")) + *words +
                      QLatin1Char(' '));
    messageText->setTextCursor(cursor);
}

void RadiogramForm::showCheck() {
    const QString text = messageText->toPlainText();
    check->setText(NtsCheck::counted(text));
    m_checkMarked = NtsCheck::differs(receivedCheck->text(), text);
    receivedCheck->setStyleSheet(
        m_checkMarked ? QStringLiteral("background-color: rgb(255, 200, 0);") : QString());
    receivedCheck->setToolTip(
        m_checkMarked ? QStringLiteral("The check received differs from the count of the "
                                       "text (%1); both are written out.")
                            .arg(check->text())
                      : kReceivedCheckToolTip);
}

QLineEdit* RadiogramForm::addBox(const char* name, int maxLength, const QString& toolTip) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    box->setToolTip(toolTip);
    box->installEventFilter(m_watcher);
    return box;
}

void RadiogramForm::offerIfEmpty(QLineEdit* box, const QString& text) {
    if (box->text().isEmpty()) {
        box->setText(text);
    }
    box->selectAll();
}

QListView* RadiogramForm::pickList(QWidget* parent, const char* name, const QString& toolTip,
                                   QObject* watcher, QStringListModel** model) {
    auto* list = new QListView(parent);
    list->setObjectName(QLatin1String(name));
    list->setToolTip(toolTip);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setFocusPolicy(Qt::ClickFocus);
    auto* listModel = new QStringListModel(list);
    list->setModel(listModel);
    if (model != nullptr) {
        *model = listModel;
    }
    list->hide();
    list->installEventFilter(watcher);
    return list;
}

void RadiogramForm::buildBoxes(Aids aids, const char* signatureName) {
    stationSending = addBox("Text2", 15);
    messageNumber = addBox("Text3", 15, QStringLiteral("Enter the original message number here."));
    precedence = addBox("precedence", 12);
    handling = addBox("handling", 20);
    if (aids == Aids::Entry) {
        handlingPrompt = new QLabel(this);
        handlingPrompt->setObjectName(QStringLiteral("Label18"));
        handlingPrompt->setWordWrap(true);
        handlingParameter = addBox("Text5", 0);
    }
    originStation =
        addBox("originstation", 0,
               QStringLiteral("Enter the station that first put the NTS message into the system."));
    receivedCheck = addBox("Text10", 12, kReceivedCheckToolTip);
    receivedCheck->setFixedWidth(
        receivedCheck->fontMetrics().horizontalAdvance(QStringLiteral("ARL 9999")) + 12);
    check = new QLabel(QStringLiteral("0"), this);
    check->setObjectName(QStringLiteral("Label8"));
    check->setToolTip(QStringLiteral("Word count of message text."));
    originPlace = addBox("originplace", 0,
                         QStringLiteral("The place that the message originally came from - not "
                                        "the originating stations location."));
    timeFiled = addBox("timefiled", 0,
                       QStringLiteral("The time in UTC the message was enterd into the NTS."));
    dateFiled =
        addBox("datefiled", 0,
               QStringLiteral("The date the message was first entered into the NTS in UTC"));
    toName = addBox("toname", 50,
                    QStringLiteral("The name of the person or organization the message is "
                                   "being sent to ."));
    toStreet =
        addBox("tostreet", 50, QStringLiteral("The street adress the message is being sent to."));
    toCity = addBox("tocity", 39, QStringLiteral("The city the message is being sent to."));
    toState = addBox("tostate", 12, QStringLiteral("The state the message is being sent to."));
    toZip = addBox("tozip", 15, QStringLiteral("The zip code the message is being sent to."));
    toPhone = addBox("Text4", 30,
                     QStringLiteral("VERY IMPORTANT!! - The phone number with area code that "
                                    "that the message is being delivered to."));
    messageText = new QPlainTextEdit(this);
    messageText->setObjectName(QStringLiteral("messagetext"));
    messageText->setTabChangesFocus(true);
    messageText->setToolTip(
        QStringLiteral("The text of the message.  Keep short and to the point.  Use ARL numbers "
                       "when appropriate. Use the character \"X\" for a period.") +
        QStringLiteral("\nF4 lists the ARL numbered radiograms."));
    messageText->installEventFilter(m_watcher);
    messageText->installEventFilter(this);
    signature = addBox(signatureName, 50,
                       QStringLiteral("The name of the person sending the message - not the "
                                      "originating staions name."));
    receivedTime = addBox("Text7", 0);
    receivedDate = addBox("Text8", 0);
}

void RadiogramForm::layOut() {
    auto label = [this](const QString& caption, QWidget* buddy) {
        auto* text = new QLabel(caption, this);
        text->setBuddy(buddy);
        return text;
    };
    // Labelled boxes two to a row, from the given row on.
    using Labelled = std::pair<QString, QWidget*>;
    auto twoToARow = [&label](QGridLayout* grid, int firstRow, const QList<Labelled>& boxes) {
        for (int index = 0; index < boxes.size(); ++index) {
            const auto& [caption, box] = boxes.at(index);
            grid->addWidget(label(caption, box), firstRow + index / 2, (index % 2) * 2);
            grid->addWidget(box, firstRow + index / 2, (index % 2) * 2 + 1);
        }
    };
    auto* fields = new QGridLayout;
    twoToARow(fields, 0,
              {{QStringLiteral("Station Sending:"), stationSending},
               {QStringLiteral("Message#:"), messageNumber},
               {QStringLiteral("Precedence:"), precedence},
               {QStringLiteral("Handling:"), handling}});
    if (handlingParameter != nullptr) {
        fields->addWidget(handlingPrompt, 2, 0, 1, 3);
        fields->addWidget(handlingParameter, 2, 3);
    }
    auto* origin = new QHBoxLayout;
    origin->addWidget(originStation);
    origin->addWidget(new QLabel(QStringLiteral("Rec'd check:"), this));
    origin->addWidget(receivedCheck);
    fields->addWidget(label(QStringLiteral("Station of Origin:"), originStation), 3, 0);
    fields->addLayout(origin, 3, 1);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(new QLabel(QStringLiteral("Check:"), this));
    checkRow->addWidget(check);
    checkRow->addStretch();
    fields->addLayout(checkRow, 3, 3);
    fields->addWidget(label(QStringLiteral("Place of Origin:"), originPlace), 4, 0);
    fields->addWidget(originPlace, 4, 1, 1, 3);
    twoToARow(
        fields, 5,
        {{QStringLiteral("Time Filed:"), timeFiled}, {QStringLiteral("Date Filed:"), dateFiled}});

    auto* to = new QGroupBox(QStringLiteral("TO:"), this);
    to->setObjectName(QStringLiteral("Frame1"));
    auto* address = new QGridLayout(to);
    address->addWidget(label(QStringLiteral("Name:"), toName), 0, 0);
    address->addWidget(toName, 0, 1, 1, 3);
    address->addWidget(label(QStringLiteral("Street:"), toStreet), 1, 0);
    address->addWidget(toStreet, 1, 1, 1, 3);
    twoToARow(address, 2,
              {{QStringLiteral("City:"), toCity},
               {QStringLiteral("State/Prov:"), toState},
               {QStringLiteral("Zip/Postal:"), toZip},
               {QStringLiteral("Phone:"), toPhone}});

    auto* message = new QGridLayout;
    message->addWidget(label(QStringLiteral("Message:"), messageText), 0, 0, Qt::AlignTop);
    message->addWidget(messageText, 0, 1);
    message->addWidget(label(QStringLiteral("Signature:"), signature), 1, 0);
    message->addWidget(signature, 1, 1);

    m_receivedRow = new QWidget(this);
    auto* received = new QHBoxLayout(m_receivedRow);
    received->setContentsMargins(0, 0, 0, 0);
    received->addWidget(label(QStringLiteral("Rec'd Date:"), receivedDate));
    received->addWidget(receivedDate);
    received->addWidget(label(QStringLiteral("Rec'd Time:"), receivedTime));
    received->addWidget(receivedTime);
    m_receivedRow->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(fields);
    column->addWidget(to);
    column->addLayout(message, 1);
    column->addWidget(m_receivedRow);
}

void RadiogramForm::showReceivedBoxes() {
    m_receivedRow->show();
}

QList<QWidget*> RadiogramForm::radiogramBoxes() const {
    return {stationSending, messageNumber, precedence, handling,    originStation, receivedCheck,
            originPlace,    timeFiled,     dateFiled,  toName,      toStreet,      toCity,
            toState,        toZip,         toPhone,    messageText, signature};
}

void RadiogramForm::setRadiogramBoxesEnabled(bool enabled) {
    for (QWidget* box : radiogramBoxes()) {
        box->setEnabled(enabled);
    }
}

namespace {
// Where each box keeps its field of a radiogram; the message text is the one multi-line box.
template <typename Form> auto boxFields(Form& form) {
    return std::array<std::pair<QLineEdit*, QString Radiogram::*>, 18>{{
        {form.stationSending, &Radiogram::sendingStation},
        {form.messageNumber, &Radiogram::originMessageNumber},
        {form.precedence, &Radiogram::precedence},
        {form.handling, &Radiogram::handling},
        {form.originStation, &Radiogram::originStation},
        {form.receivedCheck, &Radiogram::check},
        {form.originPlace, &Radiogram::originPlace},
        {form.timeFiled, &Radiogram::originTime},
        {form.dateFiled, &Radiogram::originDate},
        {form.toName, &Radiogram::toName},
        {form.toStreet, &Radiogram::toStreet},
        {form.toCity, &Radiogram::toCity},
        {form.toState, &Radiogram::toState},
        {form.toZip, &Radiogram::toZip},
        {form.toPhone, &Radiogram::toPhone},
        {form.signature, &Radiogram::signature},
        {form.receivedTime, &Radiogram::receivedTime},
        {form.receivedDate, &Radiogram::receivedDate},
    }};
}
} // namespace

Radiogram RadiogramForm::radiogram() const {
    Radiogram radiogram;
    for (const auto& [box, member] : boxFields(*this)) {
        radiogram.*member = box->text();
    }
    radiogram.messageText = messageText->toPlainText();
    if (m_crLfText) { // the box shows line ends as LF alone
        radiogram.messageText.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return radiogram;
}

void RadiogramForm::showRadiogram(const Radiogram& radiogram) {
    for (const auto& [box, member] : boxFields(*this)) {
        box->setText(radiogram.*member);
        box->setCursorPosition(0);
    }
    m_crLfText = radiogram.messageText.contains(QStringLiteral("\r\n"));
    messageText->setPlainText(radiogram.messageText);
}

void RadiogramForm::clear() {
    for (const auto& [box, member] : boxFields(*this)) {
        box->clear();
        box->setModified(false); // emptied by the program, not typed
    }
    if (handlingParameter != nullptr) {
        handlingParameter->clear();
        handlingPrompt->clear();
    }
    messageText->clear();
    m_crLfText = false;
}
