// korva.pkg_erro: user messages for database errors.
#include <QRegularExpression>

#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// The text of an application error ("ORA-20001: text" -> "text"), without the trailing stack lines
// ("ORA-06512: at ..."). Empty when the message is not an application error.
QString applicationText(const QString& message) {
    static const QRegularExpression app("ORA-20\\d{3}:\\s*");
    const auto m = app.match(message);
    if (!m.hasMatch()) return {};
    QString text = message.mid(m.capturedEnd());
    static const QRegularExpression stack("\\s*ORA-0651[02].*$", QRegularExpression::DotMatchesEverythingOption);
    text.remove(stack);
    return text.trimmed();
}

}  // namespace

void registerPkgErro(db::RoutineRegistry& r) {
    // The message to show the user: the text of an application error, else the first rule of
    // KORVA.ERRO_MENSAGEM whose pattern (LIKE, in ORDEM order) matches the message, else the message.
    r.add(onlyReads(function("KORVA.PKG_ERRO.MENSAGEM_ERRO", 1, 1, [](RoutineCall& c) -> QVariant {
        const QString message = c.text(0);
        const QString app = applicationText(message);
        if (!app.isEmpty()) return app;
        const QVariant rule = c.connection().scalar(
            "SELECT MENSAGEM FROM KORVA.ERRO_MENSAGEM WHERE :M LIKE PADRAO ORDER BY ORDEM", {{"M", message}});
        if (!rule.isNull()) return rule.toString();
        return message.isEmpty() ? QVariant() : QVariant(message);
    })));
    // A message raised by a package: its text; empty (NULL) when it is not one, so callers keep theirs.
    r.add(onlyReads(function("KORVA.PKG_ERRO.MENSAGEM_PKG", 1, 1, [](RoutineCall& c) -> QVariant {
        const QString app = applicationText(c.text(0));
        return app.isEmpty() ? QVariant() : QVariant(app);
    })));
}

}  // namespace dbroutines
