#include "edoc/manager/gerador_cte.h"

#include <algorithm>

#include "edoc/manager/tags_cte.h"
#include "edoc/manager/tx2.h"
#include "framework/korva.h"
#include "platform/db/query.h"

namespace edoc::manager {

namespace {

// One tag query opened for the CT-e; closed when it goes out of scope, also on failure.
class TagsCTe {
  public:
    TagsCTe(const char* sql, const QString& parametro, const QVariant& valor) {
        q_.setSql(QString::fromUtf8(sql));
        if (db::Param* p = q_.params().find(parametro)) p->setValue(valor);
    }
    TagsCTe& hash(const QString& texto) { return parametro("hashCSRT", texto); }
    TagsCTe& parametro(const QString& nome, const QVariant& valor) {
        if (db::Param* p = q_.params().find(nome)) p->setValue(valor);
        return *this;
    }
    db::Query& open() {
        q_.open();
        return q_;
    }
    ~TagsCTe() { q_.close(); }

  private:
    db::Query q_;
};

// Every row of the query between the two command words.
void adicionarGrupos(QStringList& linhas, const char* sql, const QVariant& id, const QString& grupo,
                     const QString& parametro = QStringLiteral("id_cte")) {
    TagsCTe t(sql, parametro, id);
    db::Query& q = t.open();
    for (q.first(); !q.eof(); q.next()) {
        linhas << "incluir" + grupo;
        adicionarCamposTX2(linhas, q);
        linhas << "salvar" + grupo;
    }
}

// Vehicles and drivers: the layout 2.00 groups, or observation fields (xCampo_89) in the later layouts.
void adicionarGruposObs(QStringList& linhas, db::Query& q, const QString& grupo) {
    const bool obs = !q.fieldByName("XCAMPO_89").isNull();
    linhas << (obs ? QStringLiteral("incluirObsCont") : "incluir" + grupo);
    adicionarCamposTX2(linhas, q);
    linhas << (obs ? QStringLiteral("salvarObsCont") : "salvar" + grupo);
}

struct ParametrosCTe {
    QVariant empresa;
    int enviaHash = 0;
};

ParametrosCTe parametros(int idCte) {
    db::Query q;
    q.setSql(
        "SELECT C.CODIGO_EMPRESA, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH "
        "  FROM KORVA_FIS.CTE C LEFT JOIN KORVA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        " WHERE C.ID_CTE = :ID");
    q.paramByName("ID").setValue(idCte);
    q.open();
    ParametrosCTe p;
    if (!q.eof()) {
        p.empresa = q.field(0).value();
        p.enviaHash = int(q.field(1).asInteger());
    }
    return p;
}

QString chaveGuardada(int idCte) {
    db::Query q;
    q.setSql("SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = :ID");
    q.paramByName("ID").setValue(idCte);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

}  // namespace

double GeradorCTe::gerarNumeroLoteCTe(QStringList& lote, const QString& versaoCteModal) {
    const double numero = ProximoSequencial("korva_fis.sq_cte_numero_lote");
    if (versaoCteModal.trimmed() != "4.00") {
        lote << "incluirenviCTe"
             << "idLote=" + QString::number(qint64(numero)) << "versao=" + versaoCteModal << "salvarenviCTe";
    }
    return numero;
}

void GeradorCTe::gravarTX2CTe(const TCTe& cte) {
    try {
        db::Query q;
        q.setSql("UPDATE KORVA_FIS.CTE SET ARQUIVO_TX2 = :T WHERE ID_CTE = :ID");
        q.paramByName("T").setValue(cte.CTe.join("\r\n"));
        q.paramByName("ID").setValue(cte.id_cte);
        q.execSQL();
    } catch (const std::exception&) {
        // The text is kept for reference only; the send does not depend on it.
    }
}

int GeradorCTe::reformaTributariaAtivaCTe(int idCte) {
    try {
        db::Query q;
        q.setSql(
            "SELECT KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO.REFORMA_TRIBUTARIA_ATIVA(TRUNC(C.DATA_EMISSAO)) "
            "TRIBUTARIA_ATIVA FROM KORVA_FIS.CTE C WHERE C.ID_CTE = :ID");
        q.paramByName("ID").setValue(idCte);
        q.open();
        return q.eof() ? 0 : int(q.fieldByName("TRIBUTARIA_ATIVA").asInteger());
    } catch (const std::exception&) {
        return 0;
    }
}

void GeradorCTe::gerarTX2CTe(TCTe& cte) {
    cte.CTe = QStringList();
    const ParametrosCTe p = parametros(cte.id_cte);
    const QString hash = p.enviaHash == 1 ? GeradorNFe::hashCSRT(p.empresa, chaveGuardada(cte.id_cte)) : QString();

    QStringList linhas;
    {
        TagsCTe t(tags::Q_TagsCTe, "id_cte", cte.id_cte);
        const int reforma = regras_.reformaTributaria ? reformaTributariaAtivaCTe(cte.id_cte) : 0;
        t.hash(hash)
            .parametro("REFORMA_TRIBUTARIA_ATIVA", reforma)
            .parametro("NOMES_HOMOLOGACAO_400", regras_.nomesHomologacao400 ? 1 : 0);
        db::Query& q = t.open();
        const QString chave = q.eof() ? QString() : q.fieldByName("ID_3").asString().mid(3, 44);
        if (chave.trimmed().isEmpty())
            throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");
        cte.chave_acesso = chave;
        linhas << "incluirCTe";
        adicionarCamposTX2(linhas, q);
        linhas << "salvarCTe";
    }
    const QVariant id = cte.id_cte;
    {
        TagsCTe t(tags::Q_TagsCTeInfNFe, "id_cte", id);
        db::Query& q = t.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString grupo = q.fieldByName("MOD_605").isNull() ? "InfNFe" : "InfNF";
            linhas << "incluir" + grupo;
            adicionarCamposTX2(linhas, q);
            linhas << "salvar" + grupo;
        }
    }
    adicionarGrupos(linhas, tags::Q_TagsCTeInfOutros, id, "InfOutros");
    adicionarGrupos(linhas, tags::Q_TagsCTeCompPrest, id, "Comp");
    adicionarGrupos(linhas, tags::Q_TagsCTeCarga, id, "infQ");
    adicionarGrupos(linhas, tags::Q_TagsCTeSeguro, id, "seg");
    {
        TagsCTe emissor(tags::Q_CTeDocAnteeriorEmissor, "id_cte", id);
        db::Query& q = emissor.open();
        if (!q.eof()) {
            linhas << "incluiremiDocAnt";
            adicionarCamposTX2(linhas, q);
            adicionarGrupos(linhas, tags::Q_CteDocAnterior, id, "idDocAntEle");
            linhas << "salvaremiDocAnt";
        }
    }
    adicionarGrupos(linhas, tags::Q_TagsCTeDocMultimodal, id, "infCTeMultimodal");
    {
        TagsCTe t(tags::Q_TagsCTeComplemento, "id_cte", id);
        db::Query& q = t.open();
        for (q.first(); !q.eof(); q.next()) {
            linhas << "incluirinfCTeComp";
            adicionarCamposTX2(linhas, q);
            linhas << "salvarinfCTeComp";
            const QVariant complemento = q.fieldByName("ID_CTE_COMPLEMENTO").value();
            if (!complemento.isNull() && complemento.toDouble() > 0)
                adicionarGrupos(linhas, tags::Q_TagsCTeComplementoCompPrest, complemento, "compComp",
                                "id_cte_complemento");
        }
    }
    adicionarGrupos(linhas, tags::Q_TagsCTeValePedagio, id, "valePed");
    {
        // At most four vehicles, as the query yields them; those kept go out by vehicle type, descending.
        TagsCTe t(tags::Q_TagsCTeVeiculos, "id_cte", id);
        db::Query& q = t.open();
        QList<std::pair<QString, QStringList>> veiculos;
        for (q.first(); !q.eof() && veiculos.size() < 4; q.next()) {
            QStringList grupo;
            adicionarGruposObs(grupo, q, "veic");
            veiculos.append({q.fieldByName("TPVEIC_339").asString(), grupo});
        }
        std::stable_sort(veiculos.begin(), veiculos.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& v : veiculos) linhas << v.second;
    }
    {
        TagsCTe t(tags::Q_TagsCTeMotoristas, "id_cte", id);
        db::Query& q = t.open();
        for (q.first(); !q.eof(); q.next()) adicionarGruposObs(linhas, q, "moto");
    }
    cte.CTe = linhas;
    adicionarEmail(cte);
    gravarTX2CTe(cte);
}

void GeradorCTe::adicionarEmail(TCTe& cte) {
    TagsCTe t(tags::Q_EnvEmail, "id_cte", cte.id_cte);
    db::Query& q = t.open();
    QString lista;
    for (q.first(); !q.eof(); q.next()) {
        const QString email = q.fieldByName("EMAIL").asString();
        if (!email.trimmed().isEmpty()) {
            lista = lista.trimmed();
            lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + email;
            continue;
        }
        if (contexto_.log) {
            const QString entidade = q.fieldByName("ENTIDADE").asString();
            contexto_.log("Email não enviado ao " + entidade, CorLog::Erro);
            contexto_.log("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"",
                          CorLog::Erro);
            contexto_.log(entidade + ": " + q.fieldByName("ID_ENTIDADE").asString() + " - " +
                              q.fieldByName("NOME").asString(),
                          CorLog::Erro);
        }
    }
    cte.CTe << "emaildestinatario=" + lista;
}

}  // namespace edoc::manager
