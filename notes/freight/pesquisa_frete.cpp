/*
 * Runs the two kinds of lookup dialog and hands back the chosen value. One reuses the module's
 * shared dialog when it exists, the other builds a first-generation dialog for a single call.
 */
#include "notes/freight/pesquisa_frete.h"

#include <memory>

#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/query.h"

QVariant PesquisaFrete(const QString& sql, int resultado, int padrao, int operador, const db::Params& valores) {
    // Stays empty when the shared dialog is used, so only a dialog created here is destroyed on
    // return.
    std::unique_ptr<TF_PesquisaGlobal2> propria;
    TF_PesquisaGlobal2* p = F_PesquisaGlobal2;
    if (!p) {
        propria = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        p = propria.get();
    }
    return p->Open(sql, valores, resultado, padrao, operador, pgWordSearch);
}

QVariant PesquisaPalavra(QWidget* dono, const QString& sql, int resultado) {
    TF_PesquisaGlobal janela(dono);
    janela.Query->setSql(sql);
    janela.ResultField = resultado;
    janela.WordSearch = true;
    const QVariant v = janela.Open();
    return v.isValid() ? v : QVariant();
}
