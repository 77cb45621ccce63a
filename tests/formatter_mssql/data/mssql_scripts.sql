T-SQL data changes and scripts the way applications and maintenance jobs write them: single
INSERT, UPDATE, DELETE and MERGE statements, and scripts that mix them with declarations,
blocks, procedure calls and batch separators. Each case below a line "@@@@" is one text;
every one must format, keep every token and format to the same text again.
@@@@
INSERT INTO dbo.Customers (CustomerID, CompanyName, Country) VALUES ('ALFKI', 'Alfreds Futterkiste', 'Germany')
@@@@
insert into Orders (CustomerID, EmployeeID, OrderDate) values (@cust, @emp, getdate());
@@@@
INSERT INTO #Totals (Region, Total)
SELECT r.Name, SUM(o.Amount)
FROM dbo.Orders o
JOIN dbo.Regions r ON r.RegionID = o.RegionID
GROUP BY r.Name
@@@@
insert dbo.AuditLog (EventType, EventTime, UserName)
values ('login', sysdatetime(), suser_sname())
@@@@
INSERT INTO @ids (id) VALUES (1), (2), (3), (5), (8)
@@@@
INSERT INTO dbo.Settings DEFAULT VALUES
@@@@
INSERT INTO dbo.Products (Name, Price)
OUTPUT inserted.ProductID, inserted.Name INTO @new (ProductID, Name)
VALUES (N'Chai', 18.00)
@@@@
insert into dbo.Archive with (tablock) (OrderID, ClosedOn)
select OrderID, ClosedOn from dbo.Orders where ClosedOn < dateadd(year, -2, getdate())
@@@@
INSERT TOP (1000) INTO dbo.Queue (ItemID) SELECT ItemID FROM dbo.Items WHERE Processed = 0
@@@@
insert into t (a, b) select a, b from u union all select a, b from v
@@@@
UPDATE dbo.Products SET UnitPrice = UnitPrice * 1.1 WHERE CategoryID = 1
@@@@
update Customers set Country = 'UK', City = 'London' where CustomerID = @id;
@@@@
UPDATE o
SET o.Status = 'shipped',
    o.ShippedDate = GETDATE()
FROM dbo.Orders AS o
INNER JOIN dbo.Shipments AS s ON s.OrderID = o.OrderID
WHERE s.Delivered = 1
@@@@
update top (100) dbo.Queue with (rowlock, readpast) set Locked = 1, LockedBy = @@spid output inserted.ItemID into @batch (ItemID) where Locked = 0
@@@@
UPDATE dbo.Counters SET @next = Value = Value + 1 WHERE Name = 'invoice'
@@@@
update dbo.Stock set Quantity -= @qty where ProductID = @pid and Quantity >= @qty
@@@@
UPDATE e SET e.ManagerID = m.EmployeeID
FROM Employees e
LEFT JOIN Employees m ON m.LastName = e.ReportsToName
WHERE e.ManagerID IS NULL
OPTION (MAXDOP 1)
@@@@
update t set c = (select max(x) from u where u.id = t.id)
@@@@
DELETE FROM dbo.Sessions WHERE LastSeen < DATEADD(hour, -8, GETDATE())
@@@@
delete dbo.Log where LoggedAt < @cutoff;
@@@@
DELETE TOP (5000) FROM dbo.EventLog WHERE EventDate < @purgeBefore
@@@@
delete d
from dbo.Details d
join dbo.Headers h on h.HeaderID = d.HeaderID
where h.Cancelled = 1
@@@@
DELETE FROM dbo.Cart OUTPUT deleted.CartID, deleted.ProductID INTO dbo.CartHistory (CartID, ProductID) WHERE CustomerID = @cust
@@@@
delete from t where exists (select 1 from u where u.id = t.id)
@@@@
WITH dupes AS (
  SELECT id, ROW_NUMBER() OVER (PARTITION BY email ORDER BY id) AS rn FROM dbo.Users
)
DELETE FROM dupes WHERE rn > 1
@@@@
;WITH latest AS (SELECT CustomerID, MAX(OrderDate) AS LastOrder FROM Orders GROUP BY CustomerID)
UPDATE c SET c.LastOrder = l.LastOrder FROM Customers c JOIN latest l ON l.CustomerID = c.CustomerID
@@@@
with src as (select 1 as id, 'a' as name) insert into t (id, name) select id, name from src
@@@@
MERGE dbo.Target AS t
USING dbo.Source AS s
ON t.ID = s.ID
WHEN MATCHED THEN UPDATE SET t.Name = s.Name, t.Price = s.Price
WHEN NOT MATCHED THEN INSERT (ID, Name, Price) VALUES (s.ID, s.Name, s.Price);
@@@@
merge into dbo.Inventory with (holdlock) as i
using (select ProductID, sum(Qty) as Qty from dbo.Receipts where BatchID = @batch group by ProductID) as r
on i.ProductID = r.ProductID
when matched and i.Qty + r.Qty = 0 then delete
when matched then update set i.Qty = i.Qty + r.Qty
when not matched by target then insert (ProductID, Qty) values (r.ProductID, r.Qty)
when not matched by source and i.Tracked = 1 then update set i.Stale = 1
output $action, inserted.ProductID, deleted.Qty;
@@@@
MERGE INTO t USING (VALUES (1, 'a'), (2, 'b')) AS v (id, name) ON t.id = v.id
WHEN NOT MATCHED THEN INSERT VALUES (v.id, v.name);
@@@@
merge top (10) t using s on t.k = s.k when matched then delete;
@@@@
DECLARE @cutoff datetime = DATEADD(day, -30, GETDATE());
DELETE FROM dbo.Sessions WHERE LastSeen < @cutoff;
SELECT @@ROWCOUNT AS Removed;
@@@@
SET NOCOUNT ON;
UPDATE dbo.Jobs SET Status = 'running' WHERE JobID = @job;
EXEC dbo.usp_RunJob @job;
UPDATE dbo.Jobs SET Status = 'done' WHERE JobID = @job;
@@@@
BEGIN TRAN;
INSERT INTO dbo.Accounts (Owner, Balance) VALUES ('x', 0);
UPDATE dbo.Accounts SET Balance = Balance - 10 WHERE Owner = 'y';
COMMIT;
@@@@
CREATE TABLE #work (id int PRIMARY KEY, amount money);
INSERT INTO #work (id, amount) SELECT id, amount FROM dbo.Payments WHERE paid = 0;
SELECT SUM(amount) FROM #work;
DROP TABLE #work;
@@@@
USE Northwind
GO
SELECT COUNT(*) FROM dbo.Orders
GO
DELETE FROM dbo.TempImport
GO
@@@@
IF EXISTS (SELECT 1 FROM dbo.Config WHERE Name = 'purge')
  DELETE FROM dbo.Log WHERE LoggedAt < DATEADD(month, -6, GETDATE());
@@@@
BEGIN TRY
  INSERT INTO dbo.T (a) VALUES (1);
END TRY
BEGIN CATCH
  SELECT ERROR_MESSAGE();
END CATCH
@@@@
insert into dbo.Log (Msg) values ('start')
update dbo.State set Running = 1
insert into dbo.Log (Msg) values ('end')
@@@@
-- nightly clean-up
delete from dbo.Tmp; -- everything
insert into dbo.Tmp (id) values (1) /* seed */
@@@@
DBCC CHECKDB (Northwind) WITH NO_INFOMSGS;
UPDATE STATISTICS dbo.Orders;
@@@@
INSERT INTO dbo.Names (Name) VALUES (N'Åsa'), (N'Łukasz'), (N'中文')
@@@@
UPDATE [dbo].[Order Details] SET [Discount] = 0.05 WHERE [OrderID] = 10248 AND [ProductID] = 11
@@@@
delete from [My Table] where [Key] in (1, 2, 3)
@@@@
update t set x.write(N'abc', 0, 3) where id = 1
@@@@
insert into t select * from openrowset(bulk 'c:\data\f.txt', single_clob) as f
@@@@
update statistics_log set last_run = getdate() where name = 'orders'
@@@@
insert into dbo.Emails (Address) select distinct lower(ltrim(rtrim(Email))) from dbo.Contacts where Email like '%@%'
@@@@
UPDATE p SET p.Rank = r.rn
FROM dbo.Players p
CROSS APPLY (SELECT COUNT(*) + 1 AS rn FROM dbo.Players q WHERE q.Score > p.Score) r
@@@@
DELETE FROM dbo.Orders OUTPUT deleted.* WHERE Status = 'void'
@@@@
insert into dbo.Totals (d, n) select cast(created as date), count(*) from dbo.Events group by cast(created as date) order by 1
@@@@
update t set a = case when b > 0 then 1 when b < 0 then -1 else 0 end
@@@@
INSERT INTO dbo.Matrix (r, c, v) VALUES (1, 1, 0.5), (1, 2, NULL), (2, 1, DEFAULT)
@@@@
update dbo.Users set LastLogin = sysutcdatetime() output inserted.UserID, deleted.LastLogin where UserName = @u
@@@@
delete from t where a between 1 and 10 and b not in (select b from u)
@@@@
insert into t (a) values (1); insert into t (a) values (2); insert into t (a) values (3);
@@@@
update t with (updlock) set a = 1 where id = @id
@@@@
merge t using s on t.id = s.id when not matched by target and s.active = 1 then insert (id) values (s.id) when matched then update set t.seen = getdate();
@@@@
INSERT INTO #who EXEC sp_who
@@@@
insert into dbo.Results (a, b) execute dbo.usp_Report @from = '2024-01-01', @to = @end
@@@@
-- nightly maintenance
DBCC CHECKDB (Sales) WITH NO_INFOMSGS, ALL_ERRORMSGS;
BACKUP DATABASE Sales TO DISK = N'D:\Backup\Sales_full.bak' WITH INIT, COMPRESSION, NAME = N'Sales full backup';
BACKUP LOG Sales TO DISK = N'D:\Backup\Sales_log.trn';
GO
@@@@
RESTORE DATABASE SalesCopy FROM DISK = N'D:\Backup\Sales_full.bak'
WITH MOVE 'Sales' TO 'E:\Data\SalesCopy.mdf', MOVE 'Sales_log' TO 'E:\Log\SalesCopy.ldf', REPLACE, RECOVERY
@@@@
dbcc freeproccache
dbcc dropcleanbuffers
@@@@
DBCC CHECKIDENT ('dbo.Orders', RESEED, 1000);
SELECT IDENT_CURRENT('dbo.Orders') AS CurrentIdentity;
@@@@
CHECKPOINT;
WAITFOR DELAY '00:00:05';
SELECT COUNT(*) FROM sys.dm_exec_requests WHERE blocking_session_id <> 0;
@@@@
INSERT INTO dbo.Orders (OrderID, CustomerID, OrderDate)
VALUES (NEXT VALUE FOR dbo.OrderNumbers, @customer, SYSDATETIME());
@@@@
SELECT NEXT VALUE FOR Sales.InvoiceSeq AS InvoiceNo, c.CustomerID, c.Name
FROM Sales.Customers AS c
WHERE c.IsActive = 1
@@@@
declare @doc xml(dbo.OrderSchemas);
select cast(Payload as xml(content dbo.OrderSchemas)) as Payload, convert(xml, Notes) as Notes
from dbo.Messages where MessageType = 'order'
@@@@
SELECT a.name, a.object_id
FROM OPENROWSET('SQLNCLI', 'Server=(local);Trusted_Connection=yes;',
     'SELECT name, object_id FROM master.sys.objects WHERE type = ''U''') AS a
ORDER BY a.name
@@@@
SELECT * FROM OPENROWSET(BULK N'D:\Import\orders.dat', FORMATFILE = N'D:\Import\orders.fmt', FIRSTROW = 2, MAXERRORS = 10) AS o
@@@@
SELECT BulkColumn FROM OPENROWSET(BULK N'D:\Import\config.json', SINGLE_CLOB) AS j
@@@@
UPDATE dbo.Inventory
SET Quantity = Quantity - @qty, LastChanged = SYSDATETIME(), ChangedBy = SUSER_SNAME()
OUTPUT inserted.ProductID, deleted.Quantity AS OldQuantity, inserted.Quantity AS NewQuantity, inserted.LastChanged
INTO dbo.InventoryLog (ProductID, OldQuantity, NewQuantity, ChangedOn)
WHERE ProductID = @product
@@@@
DELETE FROM dbo.Sessions
OUTPUT deleted.SessionID, deleted.UserName, deleted.StartedOn
WHERE LastSeen < DATEADD(hour, -8, GETDATE());
@@@@
REVOKE SELECT, INSERT ON dbo.Orders FROM ReportingRole;
REVOKE EXECUTE ON dbo.usp_CloseOrder FROM app_user CASCADE;
GO
