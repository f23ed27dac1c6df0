#include "edoc/manager/gerador_mdfe.h"

#include "edoc/manager/tags_mdfe.h"
#include "edoc/manager/tx2.h"
#include "framework/korva.h"
#include "platform/db/query.h"

namespace edoc::manager {

namespace {

// A tag query with the parameters its text names; closed when it goes out of scope.
class TagsMDFe {
  public:
    TagsMDFe(const char* sql, const QList<std::pair<QString, QVariant>>& valores) {
        q_.setSql(QString::fromUtf8(sql));
        for (const auto& [nome, valor] : valores)
            if (db::Param* p = q_.params().find(nome)) p->setValue(valor);
        q_.open();
    }
    ~TagsMDFe() { q_.close(); }
    db::Query& q() { return q_; }

  private:
    db::Query q_;
};

void adicionarLinha(QStringList& linhas, db::Query& q, const QString& grupo, const QString& inicio = {},
                    const QString& fim = {}) {
    linhas << (inicio.isEmpty() ? "incluir" + grupo : inicio);
    adicionarCamposTX2(linhas, q);
    if (fim != "-") linhas << (fim.isEmpty() ? "salvar" + grupo : fim);
}

}  // namespace

bool GeradorMDFe::empresaModeloMDFe(int id, QVariant& empresa, QString& modelo) {
    db::Query q;
    q.setSql("SELECT CODIGO_EMPRESA, NVL(MODELO, '58') FROM KORVA_FIS.MDFE WHERE ID_MDFE = :ID");
    q.paramByName("ID").setValue(id);
    q.open();
    if (q.eof()) return false;
    empresa = q.field(0).value();
    modelo = q.field(1).asString();
    return true;
}

bool GeradorMDFe::notaTecnicaVigenteMDFe(const QString& nota, double versao, int id) const {
    QVariant empresa;
    QString modelo;
    QDateTime vigencia(QDate(2021, 1, 1), QTime(0, 0));
    if (empresaModeloMDFe(id, empresa, modelo)) {
        const QString ambiente = contexto_.ambiente.trimmed().isEmpty() ? "P" : contexto_.ambiente.trimmed().left(1).toUpper();
        const QDateTime d = GeradorNFe::dataVigenciaNotaTecnica(nota, empresa, modelo, versao, ambiente);
        if (d.isValid()) vigencia = d;
    }
    return vigencia > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) && vigencia <= DataHoraServidor();
}

void GeradorMDFe::gravarTX2MDFe(const TMDFe& mdfe) {
    try {
        db::Query q;
        q.setSql("UPDATE KORVA_FIS.MDFE SET ARQUIVO_TX2 = :T WHERE ID_MDFE = :ID");
        q.paramByName("T").setValue(mdfe.MDFe.join("\r\n"));
        q.paramByName("ID").setValue(mdfe.id_mdfe);
        q.execSQL();
    } catch (const std::exception&) {
        // Kept for reference only; the send goes on with the text it has.
    }
}

void GeradorMDFe::gerarTX2MDFe(TMDFe& mdfe, double numeroLote) {
    mdfe.MDFe = QStringList();
    const QVariant id = mdfe.id_mdfe;
    QString hash;
    {
        db::Query p;
        p.setSql("SELECT CODIGO_EMPRESA, ENVIA_HASH, CHAVE FROM KORVA_FIS.V_MDFE WHERE ID_MDFE = :ID");
        p.paramByName("ID").setValue(id);
        p.open();
        if (!p.eof() && p.field(1).asInteger() == 1) hash = GeradorNFe::hashCSRT(p.field(0).value(), p.field(2).asString());
    }
    const int nt2021001 = notaTecnicaVigenteMDFe2021001(mdfe.id_mdfe) ? 1 : 0;
    const int nt2021002 = notaTecnicaVigenteMDFe("2021.002", 1.02, mdfe.id_mdfe) ? 1 : 0;
    const int nt2022001 = notaTecnicaVigenteMDFe("2022.001", 1.00, mdfe.id_mdfe) ? 1 : 0;
    const QList<std::pair<QString, QVariant>> base = {
        {"ID_MDFE", id}, {"NT_2021_001", nt2021001}, {"NT_2021_002", nt2021002}, {"NT_2022_001", nt2022001}};

    QStringList linhas;
    {
        TagsMDFe t(tags::Q_TagsMDFe, {{"ID_MDFE", id}, {"hashCSRT", hash}});
        db::Query& q = t.q();
        const QString chave = q.eof() ? QString() : q.fieldByName("ID_3").asString().mid(4, 44);
        if (chave.trimmed().isEmpty())
            throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");
        mdfe.chave_acesso = chave;
        linhas << "incluirenviMDFe"
               << "idLote=" + QString::number(qint64(numeroLote)) << "versao=3.00";
        adicionarCamposTX2(linhas, q);
        linhas << "salvarenviMDFe";
    }
    const auto grupos = [&](const char* sql, const QString& grupo, const QList<std::pair<QString, QVariant>>& valores,
                            const QString& inicio = {}, const QString& fim = {}) {
        TagsMDFe t(sql, valores);
        for (t.q().first(); !t.q().eof(); t.q().next()) adicionarLinha(linhas, t.q(), grupo, inicio, fim);
    };
    grupos(tags::Q_TagsMDFeMunicipioCarregamento, "infMunCarrega", base);
    grupos(tags::Q_TagsMDFePercurso, "infPercurso", base);
    {
        TagsMDFe municipios(tags::Q_TagsMunicipioDescarga, base);
        db::Query& m = municipios.q();
        for (m.first(); !m.eof(); m.next()) {
            adicionarLinha(linhas, m, "infMunDescarga", {}, "-");
            auto porCidade = base;
            porCidade.append({"CODIGO_MUNICIPIO_IBGE", m.fieldByName("CODIGO_MUNICIPIO_IBGE").value()});
            grupos(tags::Q_TagsMDFeCTe, "infCTe", porCidade);
            grupos(tags::Q_TagsMDFeCT, "infCT", porCidade);
            grupos(tags::Q_TagsMDFeNFe, "infNFe", porCidade);
            grupos(tags::Q_TagsMDFeNF, "infNF", porCidade);
            linhas << "salvarinfMunDescarga";
        }
    }
    grupos(tags::Q_TagsMDFeLacre, "lacres", base);
    grupos(tags::Q_TagsMDFeModalRodoviario, "Rodo", base);
    grupos(tags::Q_TagsMDFeCiotRodoviario, {}, base, "INCLUIRINFCIOT", "SALVARINFCIOT");
    grupos(tags::Q_TagsMDFeCondutor, "condutor", base);
    grupos(tags::Q_TagsMDFeReboque, "veicReboque", base);
    grupos(tags::Q_TagsMDFeValePedagio, "disp", base);
    grupos(tags::Q_TagsMDFeContratante, {}, base, "INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE");
    {
        TagsMDFe seguros(tags::Q_TagsMDFeSeguro, base);
        db::Query& s = seguros.q();
        for (s.first(); !s.eof(); s.next()) {
            adicionarLinha(linhas, s, "seg", {}, "-");
            auto doSeguro = base;
            doSeguro.append({"ID_MDFE_SEGURO", s.fieldByName("ID_MDFE_SEGURO").value()});
            grupos(tags::Q_TagsMDFeAverbacao, {}, doSeguro, "INCLUIRNAVER", "SALVARNAVER");
            linhas << "salvarseg";
        }
    }
    grupos(tags::Q_TagsMDFeInfPag, "infPag", base);
    grupos(tags::Q_TagsMDFeComp, "Comp", base);
    grupos(tags::Q_TagsMDFeInfPrazo, "infPrazo", base);
    mdfe.MDFe = linhas;
    gravarTX2MDFe(mdfe);
}

}  // namespace edoc::manager
