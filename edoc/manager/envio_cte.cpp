#include "edoc/manager/envio_cte.h"

#include "edoc/manager/tags_cte.h"
#include "framework/korva.h"
#include "platform/db/query.h"

namespace edoc::manager {

void executa(const QString& prefixo, const QString& sql, const QList<std::pair<QString, QVariant>>& valores) {
    try {
        db::Query q;
        q.setSql(sql);
        for (const auto& [nome, valor] : valores) q.paramByName(nome).setValue(valor);
        q.execSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error((prefixo + QString::fromUtf8(e.what())).toStdString());
    }
}

void executaComReplicacao(const QString& prefixo, const QString& sql,
                          const QList<std::pair<QString, QVariant>>& valores) {
    try {
        executa(prefixo, sql, valores);
    } catch (const std::exception&) {
        db::Query desliga;
        desliga.setSql("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
        desliga.execSQL();
        throw;
    }
}

}  // namespace edoc::manager

namespace edoc::manager::cte {

QStringList notasNaoAutorizadasCTe(const QList<double>& ids) {
    QStringList pendentes;
    db::Query n;
    n.setSql(
        "SELECT C.NUMERO_DOCUMENTO CTE, N.NUMERO_DOCUMENTO NFE FROM KORVA_FIS.CTE C\n"
        "  JOIN KORVA_FIS.CTE_DOCUMENTO D ON D.ID_CTE = C.ID_CTE\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        " WHERE C.ID_CTE = :ID AND NVL(N.SITUACAO, ' ') <> 'A'\n"
        " ORDER BY N.NUMERO_DOCUMENTO");
    for (double id : ids) {
        n.close();
        n.paramByName("ID").setValue(id);
        n.open();
        for (n.first(); !n.eof(); n.next())
            pendentes << "CTe " + n.fieldByName("CTE").asString() + " - NFe " + n.fieldByName("NFE").asString();
    }
    return pendentes;
}

bool ufValida(const QString& uf) {
    static const QString estados = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";
    if (uf.isEmpty()) return true;
    const int pos = estados.indexOf(uf.toUpper());
    return pos >= 0 && pos % 2 == 0;
}

bool validarCTeEnvio(const QString& doc, int idCte, const std::function<void(const QString&, CorLog)>& log) {
    bool ok = true;
    const auto falha = [&](const QString& texto) {
        if (ok && log) log(QString(), CorLog::Erro);
        ok = false;
        if (log) log("ERRO TAG CTe " + doc + "." + texto, CorLog::Erro);
    };
    {
        db::Query v;
        v.setSql(QString::fromUtf8(tags::Q_TagsCTeVeiculos));
        v.paramByName("id_cte").setValue(idCte);
        v.open();
        if (v.eof() && log) log("ERRO CTE: " + doc + ". É necessário informar um veículo.", CorLog::Progresso);
        for (v.first(); !v.eof(); v.next()) {
            const QString placa = v.fieldByName("PLACA_334").isNull() ? v.fieldByName("XTEXTO_90").asString()
                                                                      : v.fieldByName("PLACA_334").asString();
            if (v.fieldByName("CAPKG_336").asString().size() > 6)
                falha("O campo Capacidade (KG) do Veículo " + placa + " ultrapassou 6 caracteres.");
            if (!ufValida(v.fieldByName("UF_342").asString()))
                falha("O campo UF Placa do Veículo " + placa + " está incorreto.");
            if (!ufValida(v.fieldByName("UF_349").asString()))
                falha("O campo UF do Proprietário do Veículo " + placa + " está incorreto.");
        }
    }
    db::Query h;
    h.setSql(QString::fromUtf8(tags::Q_TagsCTe));
    h.paramByName("id_cte").setValue(idCte);
    if (db::Param* p = h.params().find("hashCSRT")) p->setValue(QString());
    h.open();
    if (h.eof()) return ok;
    const auto vazio = [&](const char* campo) { return h.fieldByName(campo).asString().trimmed().isEmpty(); };
    const QString base = "O campo Base de Cálculo ICMS deverá ser preenchido.";
    const QString aliquota = "O campo Alíquota ICMS deverá ser preenchido.";
    const QString valor = "O campo Valor Imposto ICMS deverá ser preenchido.";
    if (!vazio("CST_609")) {
        if (vazio("VBC_610")) falha(base);
        if (vazio("PICMS_611")) falha(aliquota);
        if (vazio("VICMS_612")) falha(valor);
    }
    if (!vazio("CST_613")) {
        if (vazio("PREDBC_614") || h.fieldByName("PREDBC_614").asString() == "0.00")
            falha("O campo Alíquota Redução ICMS deverá ser preenchido.");
        if (vazio("VBC_615")) falha(base);
        if (vazio("PICMS_616")) falha(aliquota);
        if (vazio("VICMS_617")) falha(valor);
    }
    if (!vazio("CST_619")) {
        if (vazio("VBCSTRET_620")) falha(base);
        if (vazio("PICMSSTRET_622")) falha(aliquota);
        if (vazio("VICMSSTRET_621")) falha(valor);
    }
    return ok;
}

void setarFormaEmissaoCTe(TCTe& cte, int codigo, const QString& descricao, const QString& motivo) {
    cte.descricaoFormaEmissao = descricao;
    executa("Problemas ao setar a forma de Emissão do CTe! ",
            "UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = :F, "
            "       CONTINGENCIA_DATA = CASE WHEN :F = 5 THEN SYSDATE END, "
            "       CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :F = 5 THEN :M END "
            " WHERE ID_CTE = :ID",
            {{"F", codigo}, {"M", motivo}, {"ID", cte.id_cte}});
}

void setarSituacaoCTeProcessamento(int idCte) {
    executa("Problemas ao setar a CTe em processamento\r",
            "UPDATE KORVA_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_CTE = :ID",
            {{"ID", idCte}});
}

void setarSituacaoCTeAutorizado(const TRetornoManager& r) {
    if (r.situacao != "A") return;
    executa("Problemas ao setar a CTe para Autorizada\r",
            "UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', DATA_AUTORIZACAO = TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'), "
            "       NUMERO_PROTOCOLO = :P WHERE ID_CTE = :ID",
            {{"D", r.dataAutorizacao}, {"P", r.protocolo}, {"ID", r.id_documento}});
}

void setarSituacaoCTeDigitacao(int idCte) {
    executa("Problemas ao setar a CTe em digitação\r",
            "UPDATE KORVA_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :ID", {{"ID", idCte}});
}

void setarSituacaoCTeDenegado(int idCte) {
    executa(QString(),
            "BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
            "  UPDATE KORVA_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :ID;\n"
            "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
            "  KORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID, SYSDATE, 'G');\n"
            "END;",
            {{"ID", idCte}});
}

std::pair<QString, QColor> linhaRetornoCTe(const TRetornoManager& r, const QString& numero) {
    if (r.situacao == "C" || (r.situacao == "P" && r.descricaoFormaEmissao == "FS-DA"))
        return {"CTe: " + numero + " : Resultado: " + r.descricaoRetorno, Qt::darkGreen};
    const QString linha = "CTe: " + numero + " : Resultado: " + r.codigoRetorno.trimmed() + "  " + r.descricaoRetorno;
    if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G") return {linha, Qt::red};
    if (r.situacao == "A") return {linha, Qt::darkGreen};
    return {linha, Qt::black};
}

bool situacaoParaResolver(const QString& situacao) {
    const QString s = situacao.toUpper();
    return s == "P" || s.isEmpty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA";
}

void consultaAntesDeResolver(const std::function<void()>& consulta, TRetornoManager& r) {
    try {
        consulta();
    } catch (const std::exception& e) {
        if (!QString::fromUtf8(e.what()).contains("HandleNotFoundException")) throw;
        r.situacao.clear();
    }
}

}  // namespace edoc::manager::cte
