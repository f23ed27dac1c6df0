#pragma once
// The traceability document of an order: the boxes shipped in it and, for the production lots they came
// from, the animals behind them (slaughter lot, carcass, quarter, deboning, rural property and its
// documents), read from the database as a tree of records and written as XML. Every record type and
// member keeps the name and case the traceability service reads.
#include <QString>
#include <memory>
#include <vector>

struct RegistroSafeTrace;
using ListaSafeTrace = std::vector<RegistroSafeTrace>;

struct MembroSafeTrace {
    enum class Tipo { Texto, Inteiro, Registro, Lista };
    QString nome;
    Tipo tipo = Tipo::Texto;
    QString texto;
    qint64 numero = 0;
    std::shared_ptr<RegistroSafeTrace> registro;  // none: not assigned
    std::shared_ptr<ListaSafeTrace> lista;        // none: not assigned
};

// One record: "romaneio", "pedido", "caixa", "loteDesossa" or "entrada", with its members in order.
struct RegistroSafeTrace {
    QString tipo;
    std::vector<MembroSafeTrace> membros;

    MembroSafeTrace& membro(const QString& nome);              // added at the end when missing
    const MembroSafeTrace* membro(const QString& nome) const;  // nullptr when missing
};

// The orders of a load whose company integrates traceability and whose customer belongs to a traceability
// group (some customer with ATIVO_SAFE_TRACE = 1 shares its matrix CNPJ): parameters :ROMANEIO and :PEDIDO
// (0: every order of the load).
const QString& sqlPedidosSafeTrace();

// The "romaneio" tree of one order of the load (0: all of them). Any failure raises "Erro na geração dos
// dados de Integração Safe Trace: " followed by its text.
RegistroSafeTrace gerarDadosSafeTrace(qint64 pedido, qint64 romaneio);
void carregarDadosSafeTrace(RegistroSafeTrace& arvore, qint64 pedido, qint64 romaneio);

// The document text of a "romaneio" (its "pedidos" element) or of a "pedido", after the XML declaration
// line. When `arquivo` names a file or a folder that exists, the whole document is also saved there (as
// "XMLEnvioSafeTrace.xml" in a folder).
QString serializarXMLSafeTrace(const RegistroSafeTrace& registro, const QString& arquivo = {});
