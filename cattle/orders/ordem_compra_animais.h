#pragma once
// Posts a cattle purchase order to the integration web API (document "OrdemCompraAnimais"): the order row
// with its payment forms and items.
#include <QString>

#include "platform/db/query.h"

class TOrdemCompraAnimais {
  public:
    explicit TOrdemCompraAnimais(db::Database* database = nullptr);
    // "OK" on success or when the resource is not enabled; otherwise the error text. Never raises.
    QString Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao,
                                    const QString& AJsonRetorno);

    db::Query QOrdemCompra, QFormaPagamento, QItens;

  private:
    db::Database& database_;
};

// Posts the order with operation 'I' or 'D' when the resource is enabled; a reply other than "OK" and any
// failure raise "Erro ao comunicar com o WebHooks " + CR + the message.
void enviarOrdemCompraAnimais(const QString& idOrdem, const QString& operacao);
