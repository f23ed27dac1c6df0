#include "notes/standalone/pesquisas_item.h"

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

QVariant PesquisaGlobal2Parametros(QWidget* dono, const QString& sql, int resultado, const ParametrosPesquisa& parametros,
                                   int campo, int operador) {
    TF_PesquisaGlobal2 pesquisa(dono);
    ligaParametros(*pesquisa.Query, parametros);
    return pesquisa.Open(sql, resultado, campo, operador, pgWordSearch);
}
