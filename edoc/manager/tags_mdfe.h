#pragma once
// The tag queries of the MDF-e text (layout 3.00): each column alias a TX2 field name, each row one
// occurrence, the last column a key that never becomes a line. Parameter ID_MDFE in every query; the
// document queries also CODIGO_MUNICIPIO_IBGE, the endorsements ID_MDFE_SEGURO; the technical-note switches NT_2021_001, NT_2021_002 and
// NT_2022_001 are integers (1 in force).
namespace edoc::manager::tags {

extern const char* const Q_TagsMDFe;  // also hashCSRT
extern const char* const Q_TagsMDFeMunicipioCarregamento;
extern const char* const Q_TagsMDFePercurso;
extern const char* const Q_TagsMunicipioDescarga;
extern const char* const Q_TagsMDFeCTe;
extern const char* const Q_TagsMDFeCT;
extern const char* const Q_TagsMDFeNFe;
extern const char* const Q_TagsMDFeNF;
extern const char* const Q_TagsMDFeLacre;
extern const char* const Q_TagsMDFeModalRodoviario;
extern const char* const Q_TagsMDFeCiotRodoviario;
extern const char* const Q_TagsMDFeCondutor;
extern const char* const Q_TagsMDFeReboque;
extern const char* const Q_TagsMDFeValePedagio;
extern const char* const Q_TagsMDFeContratante;
extern const char* const Q_TagsMDFeSeguro;
extern const char* const Q_TagsMDFeAverbacao;
extern const char* const Q_TagsMDFeInfPag;
extern const char* const Q_TagsMDFeComp;
extern const char* const Q_TagsMDFeInfPrazo;

}  // namespace edoc::manager::tags
