#include "notes/standalone/pesquisas_item.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global2.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"

bool editando(const db::Query* q) {
    return q && (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert);
}

void focaSePuder(QWidget* w) {
    if (w && w->isEnabled() && !w->isHidden()) w->setFocus();
}

void ligaF3(ui::DBEdit* edit, std::function<void()> clique) {
    edit->onKeyDown = [clique](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        clique();
    };
}

namespace {

void ligaParametros(db::Query& consulta, const ParametrosPesquisa& parametros) {
    consulta.beforeOpen = [parametros](db::Query& q) {
        for (const auto& [nome, valor] : parametros)
            if (db::Param* p = q.params().find(nome)) p->setValue(valor);
    };
}

}  // namespace

QVariant PesquisaGlobalParametros(const QString& sql, int resultado, bool porPalavra, const ParametrosPesquisa& parametros) {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query->close();
    p.Query->setSql(sql);
    for (const auto& [nome, valor] : parametros) p.Query->paramByName(nome).setValue(valor);
    p.ResultField = resultado;
    p.WordSearch = porPalavra;
    return p.Open();
}

QVariant PesquisaGlobal5Parametros(QWidget* dono, const QString& sql, int resultado, bool porPalavra,
                                   const ParametrosPesquisa& parametros) {
    TF_PesquisaGlobal5 pesquisa(dono);
    ligaParametros(*pesquisa.Query, parametros);
    return pesquisa.Open(sql, resultado, 2, 1, porPalavra ? pgWordSearch : pgSingle);
}

namespace {

// Centres its dialog, when it is next shown, with the size and frame it has then, on a window or on the
// screen that holds the window, and goes.
class Centraliza : public QObject {
  public:
    Centraliza(QWidget& dialogo, const QWidget* janela, bool naTela)
        : QObject(&dialogo), janela_(janela), naTela_(naTela) {
        setObjectName(kNome);
        dialogo.installEventFilter(this);
    }
    static constexpr const char* kNome = "centralizaNaJanela";
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || objeto != parent()) return false;
        auto* dialogo = static_cast<QWidget*>(objeto);
        QScreen* tela = janela_ && janela_->screen() ? janela_->screen() : QGuiApplication::primaryScreen();
        const QRect area = naTela_ ? (tela ? tela->availableGeometry() : QRect())
                                   : (janela_ ? janela_->frameGeometry() : QRect());
        if (area.isValid()) {
            const QSize tamanho = dialogo->frameGeometry().size();
            dialogo->move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
        }
        dialogo->removeEventFilter(this);
        deleteLater();
        return false;
    }

  private:
    QPointer<const QWidget> janela_;
    bool naTela_;
};

void centra(QWidget& dialogo, const QWidget* janela, bool naTela) {
    for (QObject* anterior : dialogo.findChildren<QObject*>(Centraliza::kNome, Qt::FindDirectChildrenOnly)) {
        dialogo.removeEventFilter(anterior);
        delete anterior;
    }
    new Centraliza(dialogo, janela ? janela->window() : nullptr, naTela);
}

}  // namespace

void centraNaTela(QWidget& dialogo, const QWidget* janela) { centra(dialogo, janela, true); }

QVariant PesquisaGlobal2Parametros(QWidget* dono, const QString& sql, int resultado, const ParametrosPesquisa& parametros,
                                   int campo, int operador, bool naTela) {
    TF_PesquisaGlobal2 pesquisa(dono);
    centra(pesquisa, dono, naTela);
    ligaParametros(*pesquisa.Query, parametros);
    return pesquisa.Open(sql, resultado, campo, operador, pgWordSearch);
}
